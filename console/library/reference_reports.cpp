// Linked into the course's own programs only: their reports stay the one line the course's
// transcripts hold, "Runtime error N at 0001:XXXX.", with nothing after it. A program of one's
// own gets the library's report_places.cpp instead, which names the place and the cause.
#include "fault_report_text.hpp"

bool console::ReportsNameThePlace() {
    return false;
}
