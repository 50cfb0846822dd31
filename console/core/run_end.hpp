// Every way a run ends. Each tells the front end of all output first, and leaves nothing for the
// process's exit to end again.
#pragma once

#include <cstdint>
#include <string_view>

#include <senarai/call_site.hpp>
#include "console_state.hpp"
#include "fault_report_text.hpp"

namespace console {

// The end step of a normal end or a break key: a window that was shown stays, inactive, until it
// is closed; one never shown ends the process at once.
[[noreturn]] void EndWithInactiveWindow(ConsoleState& console, std::uint16_t exitCode);

// The same end step inside the process's exit, with the exit's own code: returns when the front
// end's end asks nothing (EndAlongTheExit), and the exit goes on.
void EndWithInactiveWindowAlongTheExit(ConsoleState& console, std::uint16_t exitCode);

// The window closed while the program ran: the process ends at once with 255.
[[noreturn]] void EndAtOnce(ConsoleState& console);

// The run-time error report for error `number` at `site`, with `cause` (when not empty) in place
// of the number's own; the window goes with the program.
[[noreturn]] void EndWithReport(ConsoleState& console, std::uint16_t number, const CallSite& site,
                                std::string_view cause = {});

// The same for a fault of the program.
[[noreturn]] void EndWithFaultReport(ConsoleState& console, const FaultReport& report);

}  // namespace console
