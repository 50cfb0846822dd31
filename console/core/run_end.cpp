#include "run_end.hpp"

#include <cstdlib>

#include "pending_output.hpp"
#include "runtime_error_report.hpp"

namespace console {

namespace {

// Nothing is left for the process's exit to end, and the front end has been told of all output.
void PrepareForEnd(ConsoleState& console, std::uint16_t exitCode) {
    console.endOwedAtExit = false;
    console.exitCode = exitCode;
    TellPendingOutput(console);
    SidePictureProgramStopped();
}

// The inactive window's end step, the run prepared for its end.
[[noreturn]] void EndPreparedWithInactiveWindow(ConsoleState& console, std::uint16_t exitCode) {
    if (console.shown) {
        console.frontEnd->EndInactive("(Inactive " + console.title + ")", console.screen, exitCode);
    } else {
        console.frontEnd->EndAtOnce(exitCode);
    }
    std::abort();  // a front end's end never returns
}

}  // namespace

void EndWithInactiveWindow(ConsoleState& console, std::uint16_t exitCode) {
    PrepareForEnd(console, exitCode);
    EndPreparedWithInactiveWindow(console, exitCode);
}

void EndWithInactiveWindowAlongTheExit(ConsoleState& console, std::uint16_t exitCode) {
    PrepareForEnd(console, exitCode);
    if (console.frontEnd->EndAlongTheExit()) return;
    EndPreparedWithInactiveWindow(console, exitCode);
}

void EndAtOnce(ConsoleState& console) {
    PrepareForEnd(console, kInterruptedExitCode);
    console.frontEnd->EndAtOnce(kInterruptedExitCode);
    std::abort();  // a front end's end never returns
}

void EndWithReport(ConsoleState& console, std::uint16_t number, const CallSite& site,
                   std::string_view cause) {
    PrepareForEnd(console, number);
    FaultReport report{number, RuntimeErrorPosition(site), {}, PlaceOfCallSite(site), cause};
    console.frontEnd->EndWithReport(FullReport(report).data(), number);
    std::abort();  // a front end's end never returns
}

void EndWithFaultReport(ConsoleState& console, const FaultReport& report) {
    PrepareForEnd(console, report.number);
    console.frontEnd->EndWithReport(FullReport(report).data(), report.number);
    std::abort();  // a front end's end never returns
}

}  // namespace console
