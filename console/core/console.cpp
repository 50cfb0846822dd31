// The console operations that programs call. Each applies the console's rules through the
// pieces beside it and tells the front end what happened. Each marks the program inside the
// console while it runs (console_entry.hpp), and one that needs another's work calls that one's
// body, which marks nothing. The first operation that shows the window in a program that never
// called StartConsole starts the console as StartConsole would.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>

#include <senarai/console.hpp>
#include "console_marks.hpp"
#include "console_state.hpp"
#include "input_line.hpp"
#include "number.hpp"
#include "pending_output.hpp"
#include "platform.hpp"
#include "presentation.hpp"
#include "run_end.hpp"
#include "run_start.hpp"
#include "standard_streams.hpp"

using console::ConsoleMark;
using console::ConsoleState;
using console::InsideConsole;
using console::TheConsole;

namespace {

// Every request for heap storage that cannot be met ends the program with its error. Should the
// report itself find no storage, the second failure is not caught again.
void NoStorageLeft() {
    std::set_new_handler(nullptr);
    // Before the console has started, the program could not be set up at all.
    if (!TheConsole().frontEnd) console::EndProcess(console::kInterruptedExitCode);
    StopWithError(kErrorHeapExhausted, CallSite::Here());
}

void StartConsoleBody() {
    // A second start while the run goes on would lose the run: it does nothing.
    if (console::RunGoesOn()) return;
    std::set_new_handler(NoStorageLeft);
    console::ArrangeFaultReports();
    console::StartConsoleWith(console::ChooseFrontEnd(), console::ExecutableTitle());
    auto& console = TheConsole();
    console.endOwedAtExit = true;
    console.endsThroughExit = console.frontEnd->EndsTheProcess() && console::ArrangeRunEndAtExit();
    console::RouteStandardStreams();
}

// A console that has not been started yet is started here, as StartConsole starts it.
ConsoleState& Started() {
    auto& console = TheConsole();
    if (!console.frontEnd) [[unlikely]]
        StartConsoleBody();
    return console;
}

// The first operation that writes, reads or clears shows the window; before it, the console may
// not even have been started.
[[gnu::noinline]] void ShowWindowFirst(bool beside) {
    if (!beside && console::GateHolds(console::kGateWorkedBeside)) console::WaitForWorkBeside();
    auto& console = Started();
    if (console.shown) return;
    console.shown = true;
    console::theConsoleEntry.gate.fetch_and(static_cast<unsigned char>(~console::kGateUnshown),
                                            std::memory_order_relaxed);
    console.frontEnd->ShowWindow(console.title);
}

// An operation that writes, reads or clears: marked inside the console, with one look at the gate
// for both of its rare ways in, work beside it and a window not shown yet.
class ShowingOperation {
  public:
    // On every operation's path: kept inline whatever the inliner weighs elsewhere.
    [[gnu::always_inline]] ShowingOperation() {
        if (console::GateHolds(console::kGateWorkedBeside | console::kGateUnshown)) [[unlikely]]
            ShowWindowFirst(mark_.Beside());
    }

  private:
    ConsoleMark mark_;
};

// The I/O check that follows each console operation.
void CheckIo(ConsoleState& console, const CallSite& site) {
    if (console.pendingError != 0) StopWithError(console.pendingError, site);
}

void WriteTextBody(std::string_view text) {
    auto& console = TheConsole();
    PutText(console, text);
    AfterOutput(console);
}

// A line ends with CR and LF, of which only the CR does anything under the character rule.
void EndLineBody() {
    auto& console = TheConsole();
    PutLineEnd(console);
    AfterOutput(console);
}

// A number whose field would reach the margin, or is wider than a line: through the whole rule.
[[gnu::noinline]] void PutNumberInPieces(ConsoleState& console, std::int64_t value, int width) {
    constexpr std::string_view kBlanks = "                ";
    // The field is one piece: up to 16 blanks go in front of the digits in the same buffer, and
    // any further ones before it.
    char field[kBlanks.size() + 24];
    auto* digits = std::begin(field) + kBlanks.size();
    auto* end = std::to_chars(digits, std::end(field), value).ptr;
    auto blanks = std::max(width - static_cast<int>(end - digits), 0);
    for (; blanks > static_cast<int>(kBlanks.size()); blanks -= static_cast<int>(kBlanks.size())) {
        PutText(console, kBlanks);
    }
    auto* start = digits - blanks;
    std::memset(start, ' ', static_cast<std::size_t>(blanks));
    PutText(console, {start, static_cast<std::size_t>(end - start)});
}

}  // namespace

void StartConsole() {
    InsideConsole inside;
    StartConsoleBody();
}

void WriteText(std::string_view text) {
    ShowingOperation operation;
    WriteTextBody(text);
}

void WriteInteger(std::int64_t value, int width) {
    ShowingOperation operation;
    auto& console = TheConsole();
    if (!PutNumber(console, value, width)) [[unlikely]]
        PutNumberInPieces(console, value, width);
    AfterOutput(console);
}

void EndLine() {
    ShowingOperation operation;
    EndLineBody();
}

std::int16_t ReadInteger(CallSite site) {
    ShowingOperation operation;
    auto& console = TheConsole();
    while (PeekCharacter(console) <= ' ') ++console.input.position;
    auto value = console::ParseInteger(TakeToken(console));
    if (value) {
        DiscardRestOfLine(console);
    } else {
        console.pendingError = kErrorInvalidNumber;
    }
    CheckIo(console, site);
    return value ? console::LowWord(*value) : 0;
}

void PauseForEnter() {
    ShowingOperation operation;
    WriteTextBody("Tekan Sembarang Kunci untuk Melanjutkan.");
    DiscardRestOfLine(TheConsole());
}

void ClearScreen() {
    ShowingOperation operation;
    auto& console = TheConsole();
    TellPendingOutput(console);
    console::ClearCells(console.screen);
    console.frontEnd->ScreenCleared(console.screen);
    AfterOutput(console);
}

void console::EndRunAtExit(int status) {
    InsideConsole inside;
    auto& console = TheConsole();
    if (!console.endOwedAtExit) return;
    PresentIfBehind(console);
    auto exitCode = static_cast<std::uint16_t>(status & 0xFF);
    // An exit whose status is the end step's own code goes on once the front end has written out
    // what it holds, where its end asks nothing more.
    if (status == exitCode) return EndWithInactiveWindowAlongTheExit(console, exitCode);
    EndWithInactiveWindow(console, exitCode);
}

void console::TakeWhatWaitsWhereTheProgramStands() {
    if (!RunGoesOn()) return;
    InsideConsole inside;
    auto& console = TheConsole();
    // What was written shows as the break finds it; a window not shown yet is not shown for it.
    if (console.shown) {
        PresentAndTakeKeys(console);
    } else {
        TakeKeysTypedMeanwhile(console);
    }
}

void console::EndRunAtOnce() {
    InsideConsole inside;
    EndAtOnce(TheConsole());
}

void console::EndRunWithFault(const FaultReport& report) {
    InsideConsole inside;
    EndWithFaultReport(TheConsole(), report);
}

bool console::RunGoesOn() {
    return TheConsole().endOwedAtExit;
}

void console::WriteStreamText(std::string_view text) {
    ShowingOperation operation;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        if (end > 0) WriteTextBody(text.substr(0, end));
        EndLineBody();
        text.remove_prefix(end + 1);
    }
    if (!text.empty()) WriteTextBody(text);
}

unsigned char console::PeekStreamCharacter() {
    ShowingOperation operation;
    return PeekTextCharacter(TheConsole());
}

unsigned char console::TakeStreamCharacter() {
    ShowingOperation operation;
    return TakeTextCharacter(TheConsole());
}

void StopProgram() {
    // As when the program leaves main: the exit handlers registered while the run went on write
    // through the console, then the end step runs (EndRunAtExit).
    {
        InsideConsole inside;
        Started();
    }
    if (TheConsole().endsThroughExit && console::RunGoesOn()) std::exit(0);
    InsideConsole inside;
    auto& console = TheConsole();
    PresentIfBehind(console);
    EndWithInactiveWindow(console, 0);
}

void StopWithError(std::uint16_t number, CallSite site) {
    InsideConsole inside;
    EndWithReport(Started(), number, site);
}

void StopWithError(std::uint16_t number, CallSite site, std::string_view cause) {
    InsideConsole inside;
    EndWithReport(Started(), number, site, cause);
}
