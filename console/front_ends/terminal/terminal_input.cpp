#define NCURSES_WIDECHAR 1

#include "terminal_input.hpp"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <optional>

#include "input_arrivals.hpp"
#include "terminal_keys.hpp"
#include "terminal_side_panel.hpp"
#include "terminal_signals.hpp"
#include "terminal_write_bound.hpp"

namespace console {

namespace {

constexpr int kEscape = 27;
constexpr int kControlL = 12;

bool TerminalGone() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL));
}

std::optional<ViewStep> ViewStepOf(int keyCode) {
    switch (keyCode) {
        case KEY_UP:
            return ViewStep::up;
        case KEY_DOWN:
            return ViewStep::down;
        case KEY_LEFT:
            return ViewStep::left;
        case KEY_RIGHT:
            return ViewStep::right;
        case KEY_PPAGE:
            return ViewStep::pageUp;
        case KEY_NPAGE:
            return ViewStep::pageDown;
        case KEY_HOME:
            return ViewStep::home;
        case KEY_END:
            return ViewStep::end;
        default:
            return std::nullopt;
    }
}

// A typed key, in the window's terms; Ctrl+L asks for the whole screen drawn again.
WindowInput WindowInputOf(const TerminalInput& typed) {
    bool isKeyCode = typed.isKeyCode;
    auto code = typed.code;
    if (!isKeyCode && code == kEscape) return WindowInput::Kind::escape;
    if (!isKeyCode && code == kControlL) return WindowInput::Kind::repaint;
    if (IsSidePanelKey(isKeyCode, code)) return WindowInput::Kind::panelKey;
    if (isKeyCode && code == KEY_RESIZE) return WindowInput::Kind::redraw;
    if (isKeyCode) {
        if (auto step = ViewStepOf(static_cast<int>(code))) return WindowInput(*step);
    }
    return WindowInput(KeyOfTerminalInput(typed));
}

// What a running window's program gets of an input: its key, or a dropped one.
Key KeyForTheProgram(const WindowInput& input) {
    return input.kind == WindowInput::Kind::key ? input.key : Key{KeyKind::dropped};
}

// Whether a key typed while a paste waits goes behind the paste: every key the program gets,
// but the break key, which overtakes it.
bool KeptBehindAPaste(const WindowInput& input) {
    switch (input.kind) {
        case WindowInput::Kind::key:
            return input.key.kind != KeyKind::breakKey;
        case WindowInput::Kind::escape:
        case WindowInput::Kind::viewStep:
            return true;
        default:
            return false;
    }
}

}  // namespace

void TerminalInputSource::Prepare() {
    arrivalsWatchable_ = PrepareArrivalWatch();
}

WindowInput TerminalInputSource::Read(int waitMs, Reading reading) {
    switch (reading) {
        case Reading::wait:
            return ReadForWait(waitMs);
        case Reading::look:
            return Look();
        case Reading::answer:
            return ReadForAnswer(waitMs);
    }
    return {};
}

void TerminalInputSource::WatchArrivals() {
    if (!arrivalsWatched_ && arrivalsWatchable_) {
        arrivalsWatched_ = console::WatchArrivals(true);
        arrivalsWatchable_ = arrivalsWatched_;
    }
}

void TerminalInputSource::StopWatchingArrivals() {
    if (arrivalsWatched_) console::WatchArrivals(false);
    arrivalsWatched_ = false;
}

void TerminalInputSource::AskWhetherTheTerminalReads() {
    if (EndAsked() && !TerminalStuck()) SendStatusRequest(probe_);
}

// The ending signals close the window, SIGINT is the break key. Keys of a paste, and those typed
// behind it, come first.
WindowInput TerminalInputSource::ReadForWait(int waitMs) {
    if (ClosingSignalCame()) return WindowInput::Kind::gone;
    if (TakeInterrupt()) return Key{KeyKind::breakKey};
    Key waiting;
    if (TakeWaiting(waiting_, waiting)) return waiting;
    TerminalInput input;
    switch (ReadTerminal(waitMs, input)) {
        case Got::key:
            return WindowInputOf(input);
        case Got::gone:
            return WindowInput::Kind::gone;
        default:
            return {};
    }
}

// A paste waits for the program's reads, whole, and so do keys typed behind it; only a break key
// overtakes it.
WindowInput TerminalInputSource::Look() {
    if (ClosingSignalCame()) return WindowInput::Kind::gone;
    if (TakeInterrupt()) return Key{KeyKind::breakKey};
    if (!cursesMayHoldInput_ && !InputMayWait()) return {};
    for (;;) {
        TerminalInput input;
        switch (ReadTerminal(0, input)) {
            case Got::key: {
                auto typed = WindowInputOf(input);
                if (waiting_.keys.empty() || !KeptBehindAPaste(typed)) return typed;
                KeepTypedBehind(waiting_, KeyForTheProgram(typed));
                break;
            }
            case Got::gone:
                return WindowInput::Kind::gone;
            case Got::nothing:
                return {};
            default:
                break;
        }
    }
}

// An end step's answer. The end comes without one when the terminal went away or got stuck, or
// a signal closed the window. A paste is no answer. SIGINT, whose break is over, asks whether the
// terminal still reads.
WindowInput TerminalInputSource::ReadForAnswer(int waitMs) {
    if (ClosingSignalCame() || TerminalStuck()) return WindowInput::Kind::gone;
    if (TakeInterrupt()) SendStatusRequest(probe_);
    if (StatusUnanswered(probe_)) {
        TreatTerminalAsStuck();
        return WindowInput::Kind::gone;
    }
    TerminalInput input;
    switch (ReadTerminal(waitMs, input)) {
        case Got::key:
            return WindowInputOf(input);
        case Got::gone:
            return WindowInput::Kind::gone;
        case Got::statusAnswer:
            NoteStatusAnswer(probe_);
            return {};
        case Got::pasted:
            waiting_ = {};
            return {};
        default:
            return {};
    }
}

// Reads what the terminal sends, waiting up to `waitMs`; the keys of a paste are kept in
// waiting_.
TerminalInputSource::Got TerminalInputSource::ReadTerminal(int waitMs, TerminalInput& input) {
    auto arrival = reader_.Next(waitMs, input);
    // Once it has read a key, ncurses may keep more of what the terminal sent.
    cursesMayHoldInput_ = arrival != Arrival::nothing;
    switch (arrival) {
        case Arrival::nothing:
            return TerminalGone() ? Got::gone : Got::nothing;
        case Arrival::pasted:
            KeepPasted(waiting_, KeyOfTerminalInput(input));
            return Got::pasted;
        case Arrival::dropped:
            return Got::dropped;
        case Arrival::statusAnswer:
            return Got::statusAnswer;
        case Arrival::typed:
            break;
    }
    return Got::key;
}

// Whether the terminal may have sent something while output runs: known from the arrivals'
// signal where it can be had, else a poll that takes no time (ncurses' own look would cost a
// second one, and a drawing when the window has changed).
bool TerminalInputSource::InputMayWait() {
    WatchArrivals();
    if (!arrivalsWatched_) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        return poll(&input, 1, 0) != 0;
    }
    return TakeArrival();
}

}  // namespace console
