// The text of the run-time error report: "Runtime error N at 0001:XXXX.", where XXXX stands for
// the place that failed: a call site of the programs' code, or the code that faulted
// (fault_report_text.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

#include <senarai/call_site.hpp>
#include "fault_report_text.hpp"

namespace console {

ReportText RuntimeErrorReport(std::uint16_t number, const CallSite& site);

// A report with a line before it that says more (an exception's message): the line, cut to
// kMaxReportDetail bytes and with control characters shown as '?', a line end, the report.
using DetailedReportText = std::array<char, kMaxReportDetail + 2 + std::tuple_size_v<ReportText>>;
DetailedReportText DetailedReport(std::string_view detail, const ReportText& report);

}  // namespace console
