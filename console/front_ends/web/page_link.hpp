// What the page supplies to the web front end: calls into the page's JavaScript (defined in
// page_link.js), each made at most once a frame while output runs, never once per operation.
#pragma once

#include <cstddef>

#include "page_layout.hpp"

extern "C" {
void page_show(const unsigned char* title, std::size_t titleLength, console::PageView* view,
               console::KeyRing* ring);
// `transcript`: the first block of the run's text (transcript.hpp), or null; `pieces`: the
// pieces of output and clears the front end has been told of so far; `picture`: the side
// picture as text (page_picture.hpp) when the page shows it and it changed, or empty.
void page_present(int caret, int line, int column, const console::TranscriptBlock* transcript,
                  double pieces, const char* picture, std::size_t pictureLength);
void page_end_inactive(const unsigned char* title, std::size_t titleLength, int exitCode);
void page_end_report(const char* report, std::size_t reportLength, int exitCode);
// `lines`: the run's record's lines from the last handed on (docs/run-record-format.md);
// `steps`: the steps it keeps; `whole`: no more will come.
void page_record(const char* lines, std::size_t length, unsigned steps, int whole);
// Whether the page keeps the run's record: not 0 unless its address asks for none.
int page_keeps_record();
void page_sleep(int what);
double page_now();  // milliseconds, from the page's clock
}
