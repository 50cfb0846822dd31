#include "run_end.hpp"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "pending_output.hpp"
#include "run_record.hpp"
#include "runtime_error_report.hpp"

namespace console {

namespace {

// Nothing is left for the process's exit to end, and the front end has been told of all output;
// the run's record, if one is kept, has its last step, which `ending` tells.
void PrepareForEnd(ConsoleState& console, std::uint16_t exitCode, std::string_view ending) {
    console.endOwedAtExit = false;
    console.exitCode = exitCode;
    TellPendingOutput(console);
    SidePictureProgramStopped();
    if (auto* record = theRunRecord) RecordEnd(*record, ending);
}

// "Program selesai, kode keluar N", in a buffer of its own: nothing is allocated at an end.
struct EndingText {
    char text[48];
    std::size_t length;
};

EndingText EndingWithCode(std::string_view words, std::uint16_t exitCode) {
    EndingText ending{};
    std::memcpy(ending.text, words.data(), words.size());
    auto* end = std::to_chars(ending.text + words.size(), std::end(ending.text), exitCode).ptr;
    ending.length = static_cast<std::size_t>(end - ending.text);
    return ending;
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
    auto ending = EndingWithCode("Program selesai, kode keluar ", exitCode);
    PrepareForEnd(console, exitCode, {ending.text, ending.length});
    EndPreparedWithInactiveWindow(console, exitCode);
}

void EndWithInactiveWindowAlongTheExit(ConsoleState& console, std::uint16_t exitCode) {
    auto ending = EndingWithCode("Program selesai, kode keluar ", exitCode);
    PrepareForEnd(console, exitCode, {ending.text, ending.length});
    if (console.frontEnd->EndAlongTheExit()) return;
    EndPreparedWithInactiveWindow(console, exitCode);
}

void EndAtOnce(ConsoleState& console) {
    auto ending = EndingWithCode("Program dihentikan, kode keluar ", kInterruptedExitCode);
    PrepareForEnd(console, kInterruptedExitCode, {ending.text, ending.length});
    console.frontEnd->EndAtOnce(kInterruptedExitCode);
    std::abort();  // a front end's end never returns
}

// A report's step in the record is told by its report line.
void EndWithReport(ConsoleState& console, std::uint16_t number, const CallSite& site,
                   std::string_view cause) {
    PrepareForEnd(console, number, RuntimeErrorReport(number, site).data());
    FaultReport report{number, RuntimeErrorPosition(site), {}, PlaceOfCallSite(site), cause};
    console.frontEnd->EndWithReport(FullReport(report).data(), number);
    std::abort();  // a front end's end never returns
}

void EndWithFaultReport(ConsoleState& console, const FaultReport& report) {
    PrepareForEnd(console, report.number,
                  RuntimeErrorReportAt(report.number, report.position).data());
    console.frontEnd->EndWithReport(FullReport(report).data(), report.number);
    std::abort();  // a front end's end never returns
}

}  // namespace console
