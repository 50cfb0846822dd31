// Reports name the place and the cause in every program of one's own. A file of its own, so that
// the course's programs link theirs instead (console/library/reference_reports.cpp), which keeps
// their reports as the course's transcripts have them.
#include "fault_report_text.hpp"

bool console::ReportsNameThePlace() {
    return true;
}
