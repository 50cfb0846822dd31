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

}  // namespace

void EndWithInactiveWindow(ConsoleState& console, std::uint16_t exitCode) {
    auto ending = EndingWithCode("Program selesai, kode keluar ", exitCode);
    PrepareForEnd(console, exitCode, {ending.text, ending.length});
    if (console.shown) {
        console.frontEnd->EndInactive("(Inactive " + console.title + ")", console.screen, exitCode);
    } else {
        console.frontEnd->EndAtOnce(exitCode);
    }
    std::abort();  // a front end's end never returns
}

void EndAtOnce(ConsoleState& console) {
    auto ending = EndingWithCode("Program dihentikan, kode keluar ", kInterruptedExitCode);
    PrepareForEnd(console, kInterruptedExitCode, {ending.text, ending.length});
    console.frontEnd->EndAtOnce(kInterruptedExitCode);
    std::abort();  // a front end's end never returns
}

void EndWithReport(ConsoleState& console, std::uint16_t number, const CallSite& site) {
    auto report = RuntimeErrorReport(number, site);
    PrepareForEnd(console, number, report.data());
    console.frontEnd->EndWithReport(report.data(), number);
    std::abort();  // a front end's end never returns
}

void EndWithFaultReport(ConsoleState& console, std::uint16_t number, unsigned position,
                        std::string_view detail) {
    auto report = RuntimeErrorReportAt(number, position);
    PrepareForEnd(console, number, report.data());
    if (detail.empty()) {
        console.frontEnd->EndWithReport(report.data(), number);
    } else {
        console.frontEnd->EndWithReport(DetailedReport(detail, report).data(), number);
    }
    std::abort();  // a front end's end never returns
}

}  // namespace console
