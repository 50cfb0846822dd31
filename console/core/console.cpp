#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <senarai/console.hpp>
#include "console_state.hpp"
#include "line_editor.hpp"
#include "number.hpp"
#include "platform.hpp"

using console::ConsoleState;
using console::Key;
using console::KeyKind;
using console::TheConsole;

namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLineFeed = 10;
constexpr std::uint16_t kBadNumberError = 106;
constexpr std::uint16_t kNoStorageError = 203;
constexpr int kBreakExitCode = 255;

void EnsureShown(ConsoleState& console) {
    if (console.shown) return;
    console.shown = true;
    console.frontEnd->ShowWindow(console.title);
}

bool DidSomething(const console::PutEffect& effect) {
    return !effect.placed.empty() || effect.lineFeed != console::LineFeed::none || effect.erased ||
           effect.bell;
}

bool OnlyPlaced(const console::PutEffect& effect) {
    return effect.lineFeed == console::LineFeed::none && !effect.erased && !effect.bell;
}

// Tells the front end of the output gathered so far, if there is any.
void TellUntold(ConsoleState& console) {
    if (console.untold.placed.empty()) return;
    console.frontEnd->Changed(console.screen, console.untold);
    console.untold = {};
}

// Whether `effect` goes on where the untold output stops: more bytes right behind it on its
// line, or the line feed that ends the line.
bool Continues(const console::PutEffect& untold, const console::PutEffect& effect) {
    if (effect.erased || effect.bell) return false;
    if (effect.placed.empty()) return true;
    return effect.placedLine == untold.placedLine &&
           effect.placedColumn == untold.placedColumn + static_cast<int>(untold.placed.size());
}

// Pieces of output that go on one another are told to the front end as one piece, when the line
// ends or something else happens: one call through the seam for a line, not one for each piece.
// An effect that did nothing (an LF, a Tab) is not told at all.
void Gather(ConsoleState& console, const console::PutEffect& effect) {
    if (!DidSomething(effect)) return;
    auto& untold = console.untold;
    if (!untold.placed.empty()) {
        // The untold bytes stand on the cursor's line, which has just moved up with the screen.
        if (effect.lineFeed == console::LineFeed::screenMoved) --untold.placedLine;
    }
    if (!untold.placed.empty() && Continues(untold, effect)) {
        untold.placed = {untold.placed.data(), untold.placed.size() + effect.placed.size()};
        untold.lineFeed = effect.lineFeed;
        if (untold.lineFeed != console::LineFeed::none) TellUntold(console);
        return;
    }
    TellUntold(console);
    if (OnlyPlaced(effect)) {
        untold = effect;
    } else {
        console.frontEnd->Changed(console.screen, effect);
    }
}

void Put(ConsoleState& console, unsigned char c) {
    // A backspace blanks a cell that untold bytes may hold: they are told while they stand.
    if (c == kBackspace) TellUntold(console);
    Gather(console, console::PutCharacter(console.screen, c));
}

// Output through the whole character rule, piece by piece. Kept out of line, so that the common
// case in PutText stays a short function.
[[gnu::noinline]] void PutPieces(ConsoleState& console, std::string_view text) {
    while (!text.empty()) {
        // A backspace blanks a cell that untold bytes may hold: they are told while they stand.
        if (static_cast<unsigned char>(text.front()) == kBackspace) TellUntold(console);
        Gather(console, console::PutNext(console.screen, text));
    }
}

void PutText(ConsoleState& console, std::string_view text) {
    // Printable bytes that end before the margin join the untold piece, which ends at the cursor.
    auto placed = console::PutWithinLine(console.screen, text);
    if (placed.empty()) return PutPieces(console, text);
    auto& untold = console.untold;
    if (untold.placed.empty()) {
        auto column = console.screen.column - static_cast<int>(placed.size());
        untold = {placed, console.screen.line, column};
    } else {
        untold.placed = {untold.placed.data(), untold.placed.size() + placed.size()};
    }
}

// The end step shared by the normal end and the break key.
// Every end begins so: nothing is left for the process's exit to end, and the front end has been
// told of all the output.
void BeginEnd(ConsoleState& console) {
    console.endOwedAtExit = false;
    TellUntold(console);
}

[[noreturn]] void EndStep(ConsoleState& console, std::uint16_t exitCode) {
    BeginEnd(console);
    console.exitCode = exitCode;
    if (console.shown) {
        console.frontEnd->EndInactive("(Inactive " + console.title + ")", console.screen, exitCode);
    } else {
        console.frontEnd->EndAtOnce(exitCode);
    }
    std::abort();  // a front end's end never returns
}

[[noreturn]] void EndClosed(ConsoleState& console) {
    BeginEnd(console);
    console.exitCode = kBreakExitCode;
    console.frontEnd->EndAtOnce(kBreakExitCode);
    std::abort();  // a front end's end never returns
}

void StoreTypedAhead(console::KeyBuffer& buffer, Key key) {
    if (buffer.count == buffer.keys.size()) return;
    buffer.keys[(buffer.first + buffer.count) % buffer.keys.size()] = key;
    ++buffer.count;
}

bool TakeTypedAhead(console::KeyBuffer& buffer, Key& key) {
    if (buffer.count == 0) return false;
    key = buffer.keys[buffer.first];
    buffer.first = (buffer.first + 1) % buffer.keys.size();
    --buffer.count;
    return true;
}

// Keys that arrive while output runs wait in the key buffer; a break or a close ends the run.
void ServeKeys(ConsoleState& console) {
    for (;;) {
        Key key = console.frontEnd->PollKey();
        switch (key.kind) {
            case KeyKind::none:
                return;
            case KeyKind::breakKey:
                EndStep(console, kBreakExitCode);
            case KeyKind::closed:
                EndClosed(console);
            case KeyKind::character:
            case KeyKind::enter:
            case KeyKind::backspace:
                StoreTypedAhead(console.keyBuffer, key);
                break;
            default:
                break;
        }
    }
}

void Present(ConsoleState& console, console::Moment moment) {
    TellUntold(console);
    console.frontEnd->Present(console.screen, moment);
}

void PresentAndServeKeys(ConsoleState& console) {
    console.operationsUntilPresent = console.operationsPerPresent;
    Present(console, console::Moment::afterOutput);
    ServeKeys(console);
}

// Presents and looks for keys once an output operation has put its characters on the screen:
// after every one, or after every few for a front end that takes no keys while output runs.
void AfterOutput(ConsoleState& console) {
    if (--console.operationsUntilPresent == 0) PresentAndServeKeys(console);
}

// Before a wait or an end, output that went by unpresented gets its presentation and its look
// for keys, so that none is noticed later than a wait or an end.
void CatchUp(ConsoleState& console) {
    if (console.operationsUntilPresent != console.operationsPerPresent)
        PresentAndServeKeys(console);
}

Key NextKey(ConsoleState& console) {
    CatchUp(console);
    Key key;
    if (TakeTypedAhead(console.keyBuffer, key)) return key;
    Present(console, console::Moment::beforeWait);
    return console.frontEnd->WaitKey();
}

// Runs the line editing until Enter completes a new input line.
void ReadLine(ConsoleState& console) {
    console::LineEditor editor;
    for (;;) {
        Key key = NextKey(console);
        if (key.kind == KeyKind::breakKey) EndStep(console, kBreakExitCode);
        if (key.kind == KeyKind::closed) EndClosed(console);
        if (key.kind == KeyKind::endOfInput) {
            // A started line still counts; with nothing typed, no line can ever come.
            if (editor.typed.empty()) EndClosed(console);
            key.kind = KeyKind::enter;
        }
        switch (console::EditLine(editor, key)) {
            case console::EditResult::stored:
                Put(console, key.byte);
                break;
            case console::EditResult::erased:
                Put(console, kBackspace);
                break;
            case console::EditResult::ended:
                Put(console, kCarriageReturn);
                console.input = {editor.typed + "\r\n", 0};
                return;
            case console::EditResult::nothing:
                break;
        }
    }
}

bool InputUsedUp(const ConsoleState& console) {
    return console.input.position >= console.input.text.size();
}

unsigned char PeekCharacter(ConsoleState& console) {
    if (InputUsedUp(console)) ReadLine(console);
    return static_cast<unsigned char>(console.input.text[console.input.position]);
}

unsigned char TakeCharacter(ConsoleState& console) {
    unsigned char c = PeekCharacter(console);
    ++console.input.position;
    return c;
}

// Takes the characters up to and including the next CR, and an LF directly behind it.
void DiscardRestOfLine(ConsoleState& console) {
    while (TakeCharacter(console) != kCarriageReturn) {
    }
    if (!InputUsedUp(console) && PeekCharacter(console) == kLineFeed) ++console.input.position;
}

// Cuts the token at the read position; characters past the counted ones are taken and dropped.
std::string TakeToken(ConsoleState& console) {
    std::string token;
    while (!InputUsedUp(console) && PeekCharacter(console) > ' ') {
        unsigned char c = TakeCharacter(console);
        if (token.size() < console::kCountedTokenLength) token.push_back(static_cast<char>(c));
    }
    return token;
}

void CheckIo(ConsoleState& console, const CallSite& site) {
    if (console.pendingError != 0) StopWithError(console.pendingError, site);
}

// Every request for heap storage that cannot be met ends the program with error 203. Should
// the report itself find no storage, the second failure is not caught again.
void NoStorageLeft() {
    std::set_new_handler(nullptr);
    // Before the console has started, the program could not be set up at all.
    if (!TheConsole().frontEnd) console::EndProcess(kBreakExitCode);
    StopWithError(kNoStorageError, CallSite::Here());
}

}  // namespace

void StartConsole() {
    std::set_new_handler(NoStorageLeft);
    console::StartConsoleWith(console::ChooseFrontEnd(), console::ExecutableTitle());
    TheConsole().endOwedAtExit = true;
    console::ArrangeRunEndAtExit();
}

void WriteText(std::string_view text) {
    auto& console = TheConsole();
    EnsureShown(console);
    PutText(console, text);
    AfterOutput(console);
}

void WriteInteger(std::int64_t value, int width) {
    constexpr std::string_view kBlanks = "                ";
    // The field is one piece: up to 16 blanks go in front of the digits in the same buffer, and
    // any further ones before it.
    char field[kBlanks.size() + 24];
    auto* digits = std::begin(field) + kBlanks.size();
    auto* end = std::to_chars(digits, std::end(field), value).ptr;
    auto blanks = std::max(width - static_cast<int>(end - digits), 0);
    auto& console = TheConsole();
    EnsureShown(console);
    for (; blanks > static_cast<int>(kBlanks.size()); blanks -= static_cast<int>(kBlanks.size())) {
        PutText(console, kBlanks);
    }
    auto* start = digits - blanks;
    std::memset(start, ' ', static_cast<std::size_t>(blanks));
    PutText(console, {start, static_cast<std::size_t>(end - start)});
    AfterOutput(console);
}

void EndLine() {
    auto& console = TheConsole();
    EnsureShown(console);
    Put(console, kCarriageReturn);
    Put(console, kLineFeed);
    AfterOutput(console);
}

std::int16_t ReadInteger(CallSite site) {
    auto& console = TheConsole();
    EnsureShown(console);
    while (PeekCharacter(console) <= ' ') ++console.input.position;
    auto value = console::ParseInteger(TakeToken(console));
    if (value) {
        DiscardRestOfLine(console);
    } else {
        console.pendingError = kBadNumberError;
    }
    CheckIo(console, site);
    return value ? console::LowWord(*value) : 0;
}

void PauseForEnter() {
    WriteText("Tekan Sembarang Kunci untuk Melanjutkan.");
    DiscardRestOfLine(TheConsole());
}

void ClearScreen() {
    auto& console = TheConsole();
    EnsureShown(console);
    TellUntold(console);
    console::ClearCells(console.screen);
    console.frontEnd->ScreenCleared(console.screen);
    AfterOutput(console);
}

void console::EndRunAtExit(int status) {
    auto& console = TheConsole();
    if (!console.endOwedAtExit) return;
    CatchUp(console);
    EndStep(console, static_cast<std::uint16_t>(status & 0xFF));
}

void StopProgram() {
    auto& console = TheConsole();
    CatchUp(console);
    EndStep(console, 0);
}

void StopWithError(std::uint16_t number, CallSite site) {
    auto& console = TheConsole();
    BeginEnd(console);
    console.exitCode = number;
    auto report = console::RuntimeErrorReport(number, site);
    console.frontEnd->EndWithReport(report.data(), number);
    std::abort();  // a front end's end never returns
}
