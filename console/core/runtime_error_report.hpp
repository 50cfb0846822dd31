// The text of the run-time error report: "Runtime error N at 0001:XXXX.", where XXXX stands for
// the place that failed: a call site of the programs' code, or the code that faulted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include <senarai/call_site.hpp>

namespace console {

// NUL-terminated, and made with neither heap storage nor the C library's formatting, so that it
// can report that no storage is left, and be made inside a fault's signal handler.
using ReportText = std::array<char, 48>;
ReportText RuntimeErrorReport(std::uint16_t number, const CallSite& site);

// The report for a place that the platform names by its position (PositionOfCode).
ReportText RuntimeErrorReportAt(std::uint16_t number, unsigned position);

// The position of an instruction at `offset` bytes into the executable or library it belongs to:
// the same for one offset in every run, whatever address the code was loaded at, and different
// for any two offsets less than 64 KiB apart.
unsigned PositionOfCode(std::uintptr_t offset);

// A report with a line before it that says more (an exception's message): the line, cut to
// kMaxReportDetail bytes and with control characters shown as '?', a line end, the report.
inline constexpr std::size_t kMaxReportDetail = 240;
using DetailedReportText = std::array<char, kMaxReportDetail + 2 + std::tuple_size_v<ReportText>>;
DetailedReportText DetailedReport(std::string_view detail, const ReportText& report);

// The message of the exception being handled (a std::exception's what(), or a thrown text), for
// the line above the report of an exception that nobody caught; empty for anything else.
std::string CurrentExceptionMessage();

}  // namespace console
