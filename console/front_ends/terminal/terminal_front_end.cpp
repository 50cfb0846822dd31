// The console as a window on a terminal, drawn with ncursesw: the terminal as the device of the
// window policy (window_front_end.hpp).
//
// The terminal shows, on its alternate screen, a title line (when there are more than 25 rows)
// and below it the console's 80×25 cells, or the part of them around the cursor on a smaller
// terminal. A drawing draws the rows of the view that differ from what the terminal shows, and
// ncurses sends only what changed. Keys are looked for after every output operation at a flag
// that SIGIO sets when the terminal sends something (or by a poll of the terminal), which costs
// no drawing. What was put off when the program then computes for longer than a frame is drawn
// by a thread of the front end's own (drawing_while_computing.hpp). The signals stand for keys:
// SIGINT is the break, the ending signals close the window. The terminal's own title is set
// beside what ncurses sends (terminal_title.hpp).
#include "terminal_front_end.hpp"

#include <poll.h>
#include <unistd.h>

#include <optional>
#include <string_view>

#include "drawing_while_computing.hpp"
#include "input_arrivals.hpp"
#include "key_reader.hpp"
#include "platform.hpp"
#include "shown_window.hpp"
#include "signals.hpp"
#include "terminal_drawing.hpp"
#include "terminal_give_back.hpp"
#include "terminal_keys.hpp"
#include "terminal_modes.hpp"
#include "terminal_probe.hpp"
#include "terminal_settings.hpp"
#include "terminal_setup.hpp"
#include "terminal_side_panel.hpp"
#include "terminal_signals.hpp"
#include "terminal_title.hpp"
#include "terminal_write_bound.hpp"
#include "window_front_end.hpp"

namespace console {

namespace {

constexpr int kEscape = 27;

// How keys are looked for while output runs.
struct KeyLook {
    bool cursesMayHoldInput = false;  // ncurses may have input that a poll of the terminal misses
    bool arrivalsWatchable = false;   // the kernel can signal arrivals of input
    bool arrivalsWatched = false;     // and does so now
};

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

// A key as ncurses decoded it, in the window's terms.
WindowInput WindowInputOf(const Input& typed) {
    bool isKeyCode = typed.status == KEY_CODE_YES;
    auto code = static_cast<std::uint32_t>(typed.code);
    if (!isKeyCode && code == kEscape) return WindowInput::Kind::escape;
    if (IsSidePanelKey(isKeyCode, code)) return WindowInput::Kind::panelKey;
    if (isKeyCode && code == KEY_RESIZE) return WindowInput::Kind::redraw;
    if (isKeyCode) {
        if (auto step = ViewStepOf(static_cast<int>(code))) {
            return WindowInput(*step);
        }
    }
    return WindowInput(KeyOfTerminalInput({isKeyCode, code}));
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

class TerminalFrontEnd final : public WindowFrontEnd {
  public:
    // The write bound first: it needs a descriptor, however few the process may have.
    explicit TerminalFrontEnd(SCREEN* curses) : curses_(curses) {
        MakeWriteBound();
        SetWindowModes();
        TakeOverEndingSignals();
        keys_.arrivalsWatchable = PrepareArrivalWatch();
        PrepareGiveBackAtOnce();
        TakeOverStops();
    }

    ~TerminalFrontEnd() override {
        drawing_.Stop();
        GiveTerminalBack();
        delscreen(curses_);
    }

  protected:
    GridSize DeviceSize() override { return {LINES, COLS}; }

    void DrawWindow(const WindowPicture& window) override {
        TerminalWrite bounded;
        drawing_.Drawn();
        // Lets ncurses look at the terminal after a drawing, so that a resize is noticed.
        keys_.cursesMayHoldInput = true;
        const auto& layout = window.layout;
        bool running = window.mode == WindowMode::running;
        shown_.view = window.view;
        shown_.linesMovedUp = window.linesMovedUp;
        // A new size, or an end step with what it draws over the window, starts afresh.
        bool fresh = layout != shown_.layout || !running;
        if (fresh) {
            StartAfresh(shown_, layout);
        } else if (int moved = MoveShownRowsUp(shown_)) {
            SidePanelScrolled(panel_, layout.top, layout.top + layout.rows - 1, moved);
        }
        if (layout.titled) {
            DrawTitleLine(layout, window.title, running, window.mode == WindowMode::inactive);
        }
        DrawChangedRows(shown_, *window.screen);
        panel_.source = window.panel;
        panel_.wanted = window.panelWanted;
        DrawSidePanel(panel_, LINES, COLS, fresh, window.caret || !running);
        if (window.mode == WindowMode::inactive && !layout.titled)
            DrawHint(layout.top + layout.rows - 1, layout);
        if (window.mode == WindowMode::report) DrawReportBox(layout, window.report);
        if (window.caret) {
            move(layout.top + window.screen->line - window.view.line,
                 window.screen->column - window.view.column);
        }
        // A hidden cursor may stay wherever the update left it.
        leaveok(stdscr, window.caret ? FALSE : TRUE);
        curs_set(window.caret ? 1 : 0);
        refresh();
        ShowTitle(terminalTitle_, window.title);
    }

    // On the thread of drawing_: the window's rows alone, drawn one by one and not moved up, so
    // that the panel beside them (which the program's list operations may be changing now) stays
    // as it is; the next drawing catches up with the panel.
    bool DrawRowsOnly(const WindowPicture& window) override {
        if (shown_.rows.empty()) return false;
        TerminalWrite bounded;
        shown_.view = window.view;
        shown_.linesMovedUp = 0;
        DrawChangedRows(shown_, *window.screen);
        leaveok(stdscr, TRUE);
        curs_set(0);
        refresh();
        return true;
    }

    WindowInput ReadInput(int waitMs, Reading reading) override {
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

    void Bell() override {
        TerminalWrite bounded;
        beep();
    }

    void Opening() override { SaveTerminalsTitle(terminalTitle_); }
    void Opened() override { SendToTerminal(PasteModeOn()); }
    void Waiting() override { StopWatchingArrivals(); }
    void PutOff() override { drawing_.PutOff(); }
    bool TakesDrawings() override { return !TerminalStuck(); }

    // An end that a signal asked for may find a terminal that reads nothing: whether it reads is
    // asked before the end waits for an answer.
    void Answering() override {
        if (EndAsked() && !TerminalStuck()) SendStatusRequest(probe_);
    }

    // Gives the terminal back and ends the program. After a closed inactive window the final
    // screen goes to the normal screen, so the run stays in the terminal's scrollback; a terminal
    // without an alternate screen still shows the window itself. The report goes to standard
    // error once the terminal is back.
    [[noreturn]] void Finish(int exitCode, const Screen* lastScreen,
                             std::string_view report) override {
        drawing_.Stop();
        bool alternateScreen = HasAlternateScreen();
        GiveTerminalBack();
        if (!report.empty()) {
            TerminalWrite bounded;
            (void)!write(STDERR_FILENO, report.data(), report.size());
            (void)!write(STDERR_FILENO, "\n", 1);
        }
        RestoreTerminalsTitle(terminalTitle_);
        if (lastScreen != nullptr && alternateScreen) WriteToTerminal(ScreenAsText(*lastScreen));
        if (int signal = SignalToEndAs()) EndAsSignal(signal);
        EndProcess(exitCode);
    }

  private:
    enum class Read { key, pasted, dropped, statusAnswer, nothing, gone };

    // The signals, as the keys they stand for; all but SIGINT close the window. A continue after
    // a stop takes the terminal again, and the window is drawn afresh.
    std::optional<WindowInput> InputFromSignals() {
        if (TakeContinued()) {
            TakeTerminalAgain();
            return WindowInput::Kind::redraw;
        }
        if (ClosingSignalCame()) return WindowInput::Kind::gone;
        if (TakeInterrupt()) return WindowInput(Key{KeyKind::breakKey});
        return std::nullopt;
    }

    // Keys of a paste, and those typed behind it, come first.
    WindowInput ReadForWait(int waitMs) {
        if (auto signalled = InputFromSignals()) return *signalled;
        Key waiting;
        if (TakeWaiting(waiting_, waiting)) return WindowInput(waiting);
        Input input;
        switch (ReadTerminal(waitMs, input)) {
            case Read::key:
                return WindowInputOf(input);
            case Read::gone:
                return WindowInput::Kind::gone;
            default:
                return {};
        }
    }

    // A paste waits for the program's reads, whole, and so do keys typed behind it; only a break
    // key overtakes it.
    WindowInput Look() {
        if (auto signalled = InputFromSignals()) return *signalled;
        if (!keys_.cursesMayHoldInput && !InputMayWait()) return {};
        for (;;) {
            Input input;
            switch (ReadTerminal(0, input)) {
                case Read::key: {
                    auto typed = WindowInputOf(input);
                    if (waiting_.keys.empty() || !KeptBehindAPaste(typed)) return typed;
                    KeepTypedBehind(waiting_, KeyForTheProgram(typed));
                    break;
                }
                case Read::gone:
                    return WindowInput::Kind::gone;
                case Read::nothing:
                    return {};
                default:
                    break;
            }
        }
    }

    // An end step's answer. The end comes without one when the terminal went away or got stuck,
    // or a signal closed the window. A paste is no answer. SIGINT, whose break is over, asks
    // whether the terminal still reads.
    WindowInput ReadForAnswer(int waitMs) {
        if (ClosingSignalCame() || TerminalStuck()) return WindowInput::Kind::gone;
        if (TakeContinued()) {
            TakeTerminalAgain();
            return WindowInput::Kind::redraw;
        }
        if (TakeInterrupt()) SendStatusRequest(probe_);
        if (StatusUnanswered(probe_)) {
            TreatTerminalAsStuck();
            return WindowInput::Kind::gone;
        }
        Input input;
        switch (ReadTerminal(waitMs, input)) {
            case Read::key:
                return WindowInputOf(input);
            case Read::gone:
                return WindowInput::Kind::gone;
            case Read::statusAnswer:
                NoteStatusAnswer(probe_);
                return {};
            case Read::pasted:
                waiting_ = {};
                return {};
            default:
                return {};
        }
    }

    // Reads what the terminal sends, waiting up to `waitMs`; the keys of a paste are kept in
    // waiting_.
    Read ReadTerminal(int waitMs, Input& input) {
        auto arrival = reader_.Next(waitMs, input);
        // Once it has read a key, ncurses may keep more of what the terminal sent.
        keys_.cursesMayHoldInput = arrival != Arrival::nothing;
        switch (arrival) {
            case Arrival::nothing:
                return TerminalGone() ? Read::gone : Read::nothing;
            case Arrival::pasted:
                KeepPasted(waiting_, KeyOfTerminalInput({input.status == KEY_CODE_YES,
                                                         static_cast<std::uint32_t>(input.code)}));
                return Read::pasted;
            case Arrival::dropped:
                return Read::dropped;
            case Arrival::statusAnswer:
                return Read::statusAnswer;
            case Arrival::typed:
                break;
        }
        return Read::key;
    }

    // After a stop the shell had the terminal: what it shows and its title are the shell's.
    void TakeTerminalAgain() {
        SetWindowModesAgain();
        shown_.layout = {};  // draws everything afresh
        terminalTitle_.set.clear();
    }

    // Whether the terminal may have sent something while output runs: known from the arrivals'
    // signal where it can be had, else a poll that takes no time (ncurses' own look would cost
    // a second one, and a drawing when the window has changed).
    bool InputMayWait() {
        if (!keys_.arrivalsWatched && keys_.arrivalsWatchable) {
            keys_.arrivalsWatched = WatchArrivals(true);
            keys_.arrivalsWatchable = keys_.arrivalsWatched;
        }
        if (!keys_.arrivalsWatched) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            return poll(&input, 1, 0) != 0;
        }
        return TakeArrival();
    }

    void StopWatchingArrivals() {
        if (keys_.arrivalsWatched) WatchArrivals(false);
        keys_.arrivalsWatched = false;
    }

    SCREEN* curses_;
    KeyLook keys_;
    ShownWindow shown_;
    TerminalTitle terminalTitle_ = TitleForThisTerminal();
    SidePanel panel_;  // the picture beside the window, on a wide terminal
    KeyReader reader_;
    WaitingKeys waiting_;  // a paste's keys, and keys typed behind them
    StatusProbe probe_;
    // Last: stopped first.
    DrawingWhileComputing drawing_{[this] {
        drawing_.Drawn();
        DrawWhatWasPutOff();
    }};
};

}  // namespace

std::unique_ptr<FrontEnd> MakeTerminalFrontEnd() {
    if (!TerminalCanBeDriven()) return nullptr;
    if (!SaveTerminalSettings(STDIN_FILENO)) return nullptr;
    SCREEN* curses = OpenCurses();
    if (curses == nullptr) return nullptr;
    // ncurses' writes wait for a terminal that takes nothing; a non-blocking one they spin on.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO}) KeepBlockingForTheRun(fd);
    HoldTerminal();
    return std::make_unique<TerminalFrontEnd>(curses);
}

}  // namespace console
