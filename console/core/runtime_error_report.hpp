// The text of the run-time error report: "Runtime error N at 0001:XXXX.", where XXXX stands for
// the place that failed: a call site of the programs' code, or the code that faulted
// (fault_report_text.hpp); and the lines after it that say where and why, in the program's terms.
#pragma once

#include <string>
#include <string_view>

#include <senarai/call_site.hpp>
#include "fault_report_text.hpp"

namespace console {

ReportText RuntimeErrorReport(std::uint16_t number, const CallSite& site);

// The position a call site gives in its report.
unsigned RuntimeErrorPosition(const CallSite& site);

// The place a call site names: the program's own, where the library called on its behalf.
ReportPlace PlaceOfCallSite(const CallSite& site);

}  // namespace console
