// What a platform needs of the run-time error report to report a fault of the program itself,
// when the console's state can no longer be trusted: the report's text for a faulting place,
// made inside a signal handler, and the line that says which exception nobody caught.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace console {

// "Runtime error N at 0001:XXXX.", NUL-terminated, and made with neither heap storage nor the C
// library's formatting, so that it can report that no storage is left, and be made inside a
// fault's signal handler.
using ReportText = std::array<char, 48>;

// The report for a place that the platform names by its position (PositionOfCode).
ReportText RuntimeErrorReportAt(std::uint16_t number, unsigned position);

// The position of an instruction at `offset` bytes into the executable or library it belongs to:
// the same for one offset in every run, whatever address the code was loaded at, and different
// for any two offsets less than 64 KiB apart.
unsigned PositionOfCode(std::uintptr_t offset);

// The longest line before a report that says more (an exception's message).
inline constexpr std::size_t kMaxReportDetail = 240;

// The message of the exception being handled (a std::exception's what(), or a thrown text), for
// the line above the report of an exception that nobody caught; empty for anything else.
std::string CurrentExceptionMessage();

}  // namespace console
