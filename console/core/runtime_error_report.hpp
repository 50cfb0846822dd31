// The text of the run-time error report: "Runtime error N at 0001:XXXX.", where XXXX stands for
// the call site that failed.
#pragma once

#include <array>
#include <cstdint>

#include <senarai/call_site.hpp>

namespace console {

// NUL-terminated, and made without heap storage, so that it can report that none is left.
using ReportText = std::array<char, 48>;
ReportText RuntimeErrorReport(std::uint16_t number, const CallSite& site);

}  // namespace console
