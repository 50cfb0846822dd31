#include "console.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <new>
#include <string>

#include "console_state.hpp"
#include "line_editor.hpp"
#include "number.hpp"
#include "process_end.hpp"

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

// Tells the front end what a piece of output did, unless it did nothing (an LF, a Tab).
void Announce(ConsoleState& console, const console::PutEffect& effect) {
    bool changed = !effect.placed.empty() || effect.lineFeed != console::LineFeed::none ||
                   effect.erased || effect.bell;
    if (changed) console.frontEnd->Changed(console.screen, effect);
}

void Put(ConsoleState& console, unsigned char c) {
    Announce(console, console::PutCharacter(console.screen, c));
}

void PutText(ConsoleState& console, std::string_view text) {
    while (!text.empty()) Announce(console, console::PutNext(console.screen, text));
}

// The end step shared by the normal end and the break key.
[[noreturn]] void EndStep(ConsoleState& console, std::uint16_t exitCode) {
    console.exitCode = exitCode;
    if (console.shown) {
        console.frontEnd->EndInactive("(Inactive " + console.title + ")", console.screen, exitCode);
    } else {
        console.frontEnd->EndAtOnce(exitCode);
    }
    std::abort();  // a front end's end never returns
}

[[noreturn]] void EndClosed(ConsoleState& console) {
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

void AfterOutput(ConsoleState& console) {
    console.frontEnd->Present(console.screen, console::Moment::afterOutput);
    ServeKeys(console);
}

Key NextKey(ConsoleState& console) {
    Key key;
    if (TakeTypedAhead(console.keyBuffer, key)) return key;
    console.frontEnd->Present(console.screen, console::Moment::beforeWait);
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
}

void WriteText(std::string_view text) {
    auto& console = TheConsole();
    EnsureShown(console);
    PutText(console, text);
    AfterOutput(console);
}

void WriteInteger(std::int64_t value, int width) {
    constexpr std::string_view kBlanks = "                ";
    char digits[24];
    auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    std::string_view form(digits, static_cast<std::size_t>(end - digits));
    auto& console = TheConsole();
    EnsureShown(console);
    for (auto blanks = width - static_cast<int>(form.size()); blanks > 0;) {
        auto piece = std::min(static_cast<std::size_t>(blanks), kBlanks.size());
        PutText(console, kBlanks.substr(0, piece));
        blanks -= static_cast<int>(piece);
    }
    PutText(console, form);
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
    console::ClearCells(console.screen);
    console.frontEnd->ScreenCleared(console.screen);
    AfterOutput(console);
}

void StopProgram() {
    EndStep(TheConsole(), 0);
}

void StopWithError(std::uint16_t number, CallSite site) {
    auto& console = TheConsole();
    console.exitCode = number;
    auto report = console::RuntimeErrorReport(number, site);
    console.frontEnd->EndWithReport(report.data(), number);
    std::abort();  // a front end's end never returns
}
