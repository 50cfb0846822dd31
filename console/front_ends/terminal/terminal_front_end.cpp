// The console as a window on a terminal, drawn with ncursesw.
//
// The terminal shows, on its alternate screen, a title line (when there are more than 25 rows)
// and below it the console's 80×25 cells, or the part of them around the cursor on a smaller
// terminal. A drawing draws the rows of the view that differ from what the terminal shows, and
// ncurses sends only what changed. While output runs, a presentation draws only once a frame
// has passed since the last drawing, since nobody sees more; before every wait for a key, at
// every end step, after a clear, on a resize and on F2 everything is drawn. Keys are still looked
// for after every output operation, at a flag that SIGIO sets when the terminal sends something
// (or by a poll of the terminal), which costs no drawing. What was put off when the program then
// computes for longer than a frame is drawn by a thread of the front end's own
// (drawing_while_computing.hpp). The terminal's own title is set beside what ncurses sends
// (terminal_title.hpp).
#include "terminal_front_end.hpp"

#include <poll.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "drawing_while_computing.hpp"
#include "frame_pacer.hpp"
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

namespace console {

namespace {

constexpr int kEscape = 27;
constexpr int kWaitSliceMs = 200;  // how often a blocked wait looks at the signal flags

// While output runs, the terminal is drawn at most about once a frame (16 ms). An output
// operation costs well under a microsecond, so looking at the clock every 16 presentations
// never overruns a frame by much.
constexpr FramePacer kTerminalPacing{16, 16};

enum class Mode { running, inactive, report };

// Presentations while output runs, which draw only once a frame. One that is put off keeps only
// the place the view follows, not the screen, until a drawing or a look for keys needs it.
struct PutOffDrawing {
    FramePacer pacer = kTerminalPacing;
    const Screen* latest = nullptr;  // the screen of the last presentation
    bool screenBehind = false;       // the front end's copy of the screen is older than *latest
    bool undrawn = false;            // a presentation was put off since the last drawing
    bool cleared = false;            // the screen was cleared since the last presentation
};

// How keys are looked for while output runs.
struct KeyLook {
    bool typedAhead = false;          // keys were taken while output ran, since the last wait
    bool cursesMayHoldInput = false;  // ncurses may have input that a poll of the terminal misses
    bool arrivalsWatchable = false;   // the kernel can signal arrivals of input
    bool arrivalsWatched = false;     // and does so now
};

enum class Read {
    key,           // a key typed
    pasted,        // keys of a paste, kept to wait for the program's reads
    dropped,       // a sequence that is no key
    statusAnswer,  // the terminal's answer to a status request
    nothing,
    gone,
};

Key KeyOf(const Input& typed) {
    return KeyOfTerminalInput(
        {typed.status == KEY_CODE_YES, static_cast<std::uint32_t>(typed.code)});
}

bool TerminalGone() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL));
}

class TerminalFrontEnd final : public FrontEnd {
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

    void ShowWindow(std::string_view title) override {
        windowTitle_ = title;
        SaveTerminalsTitle(terminalTitle_);
        Draw();
        SendToTerminal(PasteModeOn());
    }

    void Changed(const Screen&, const PutEffect& effect) override {
        if (effect.bell) {
            TerminalWrite bounded;
            beep();
        }
        // The terminal's lines are moved at the next drawing, all in one.
        if (effect.lineFeed == LineFeed::screenMoved) ++shown_.linesMovedUp;
    }

    // A cleared window is drawn at once, blank, by the presentation that follows.
    void ScreenCleared(const Screen&) override {
        shown_.view = {};
        putOff_.cleared = true;
        PresentAtNextOperation();  // the clear itself, which draws at once
    }

    // While output runs with the whole window in view, every few operations: the terminal draws
    // at most once a frame all the same, and a view that cannot move has no cursor to follow
    // through each operation. The first operation after a drawing presents at once, so that what
    // it writes is put off and then drawn, should the program compute for long after it. Keys
    // typed ahead keep the screen of each presentation (see Present): every operation then.
    int OperationsBeforeNextPresent() const override {
        bool wholeInView =
            shown_.layout.rows == kScreenLines && shown_.layout.columns == kScreenColumns;
        bool fewer = putOff_.undrawn && !caret_ && !keys_.typedAhead && mode_ == Mode::running &&
                     wholeInView;
        return fewer ? kOperationsPerQuietPresent : 1;
    }

    void Present(const Screen& screen, Moment moment) override {
        putOff_.latest = &screen;
        caret_ = moment == Moment::beforeWait;
        if (caret_) {  // drawn by the wait, unless a key is there already (see WaitKey)
            putOff_.cleared = false;
            screen_ = screen;
            putOff_.screenBehind = false;
            putOff_.undrawn = true;
            drawBeforeWait_ = true;
            return;
        }
        if (putOff_.cleared || FrameDue(putOff_.pacer, SteadyMilliseconds)) {
            putOff_.cleared = false;
            screen_ = screen;
            putOff_.screenBehind = false;
            Draw();
            // Lets ncurses look at the terminal once a frame, so that a resize is noticed.
            keys_.cursesMayHoldInput = true;
            return;
        }
        // Put off. The view follows the cursor after every output all the same, so that it
        // stands where it would have stood had every output been drawn.
        shown_.view = FollowCursor(shown_.view, shown_.layout, screen.line, screen.column);
        putOff_.undrawn = true;
        drawing_.PutOff();
        // Keys typed ahead are echoed without a presentation: the screen as it stands now is
        // what a report drawn after that echo shows.
        putOff_.screenBehind = !keys_.typedAhead;
        if (keys_.typedAhead) screen_ = screen;
    }

    // Keys of a paste, and those typed behind it, come first.
    Key WaitKey() override {
        keys_.typedAhead = false;
        StopWatchingArrivals();
        // A key already typed (a line typed ahead, a paste) is taken before the window is drawn
        // for the wait, so that such a line is drawn once, not once for each of its keys.
        if (drawBeforeWait_) {
            drawBeforeWait_ = false;
            if (auto key = TakeKey(0)) return *key;
            Draw();
        }
        for (;;) {
            if (auto key = TakeKey(kWaitSliceMs)) return *key;
        }
    }

    // A paste waits for the program's reads, whole, and so do keys typed behind it; only a break
    // key overtakes it.
    Key PollKey() override {
        if (auto key = KeyFromSignals()) return *key;
        if (!keys_.cursesMayHoldInput && !InputMayWait()) return {KeyKind::none};
        for (;;) {
            Input input;
            switch (ReadInput(0, input)) {
                case Read::key: {
                    Key key = KeyOf(input);
                    if (!waiting_.keys.empty() && key.kind != KeyKind::breakKey) {
                        KeepTypedBehind(waiting_, key);
                        break;
                    }
                    // Output has not changed the screen since the presentation this look follows.
                    CatchUpScreen();
                    keys_.typedAhead = true;
                    return key;
                }
                case Read::gone:
                    return {KeyKind::closed};
                case Read::nothing:
                    return {KeyKind::none};
                default:
                    break;
            }
        }
    }

    void EndInactive(std::string_view inactiveTitle, const Screen& screen, int exitCode) override {
        StopWatchingArrivals();
        mode_ = Mode::inactive;
        windowTitle_ = inactiveTitle;
        screen_ = screen;
        putOff_.screenBehind = false;
        caret_ = false;
        Draw();
        ProbeIfEndAsked();
        // Break keys are off now; every key but Esc is dropped, the view may still be scrolled.
        bool closed = AwaitAnswer([this](const Input& input) {
            if (input.status == KEY_CODE_YES)
                ScrollView(shown_.view, static_cast<int>(input.code), LayoutFor(LINES, COLS));
            return input.status == OK && input.code == kEscape;
        });
        Finish(exitCode, closed);
    }

    void EndWithReport(std::string_view report, int exitCode) override {
        StopWatchingArrivals();
        mode_ = Mode::report;
        report_ = report;
        caret_ = false;
        Draw();
        ProbeIfEndAsked();
        AwaitAnswer([](const Input& input) {
            if (KeyOf(input).kind == KeyKind::enter) return true;
            return input.status == OK && (input.code == ' ' || input.code == kEscape);
        });
        GiveTerminalBack();
        {
            TerminalWrite bounded;
            (void)!write(STDERR_FILENO, report.data(), report.size());
            (void)!write(STDERR_FILENO, "\n", 1);
        }
        Finish(exitCode, false);
    }

    void EndAtOnce(int exitCode) override {
        // A terminal without an alternate screen keeps what was drawn last.
        if (putOff_.undrawn && !TerminalStuck()) Draw();
        Finish(exitCode, false);
    }

    bool DrawsSidePicture(const PictureSource& source) override {
        panel_.source = &source;
        return true;
    }

  private:
    // The signals, as the keys they stand for; all but SIGINT close the window. A continue after
    // a stop takes the terminal again.
    std::optional<Key> KeyFromSignals() {
        if (TakeContinued()) TakeTerminalAgain();
        if (ClosingSignalCame()) return Key{KeyKind::closed};
        if (TakeInterrupt()) return Key{KeyKind::breakKey};
        return std::nullopt;
    }

    // A signal's key, a key of a paste that waits, or else a key read within `waitMs`.
    std::optional<Key> TakeKey(int waitMs) {
        if (auto key = KeyFromSignals()) return key;
        Key waiting;
        if (TakeWaiting(waiting_, waiting)) return waiting;
        Input input;
        switch (ReadInput(waitMs, input)) {
            case Read::key:
                return KeyOf(input);
            case Read::gone:
                return Key{KeyKind::closed};
            default:
                return std::nullopt;
        }
    }

    // Reads what the terminal sends, waiting up to `waitMs`; a resize or F2 on the way is drawn
    // at once, and the keys of a paste are kept in waiting_.
    Read ReadInput(int waitMs, Input& input) {
        for (;;) {
            auto arrival = reader_.Next(waitMs, input);
            // Once it has read a key, ncurses may keep more of what the terminal sent.
            keys_.cursesMayHoldInput = arrival != Arrival::nothing;
            switch (arrival) {
                case Arrival::nothing:
                    return TerminalGone() ? Read::gone : Read::nothing;
                case Arrival::pasted:
                    KeepPasted(waiting_, KeyOf(input));
                    return Read::pasted;
                case Arrival::dropped:
                    return Read::dropped;
                case Arrival::statusAnswer:
                    return Read::statusAnswer;
                case Arrival::typed:
                    break;
            }
            bool toggled =
                IsSidePanelKey(input.status == KEY_CODE_YES, input.code) && ToggleSidePanel(panel_);
            if (!toggled && (input.status != KEY_CODE_YES || input.code != KEY_RESIZE))
                return Read::key;
            Draw();
        }
    }

    // Takes keys until one answers; false when the terminal went away or got stuck, or a signal
    // closed the window, first. A paste is no answer. SIGINT, whose break is over, asks whether
    // the terminal still reads.
    template <typename Answers>
    bool AwaitAnswer(Answers answers) {
        while (!ClosingSignalCame() && !TerminalStuck()) {
            if (TakeContinued()) TakeTerminalAgain();
            if (TakeInterrupt()) SendStatusRequest(probe_);
            if (StatusUnanswered(probe_)) {
                TreatTerminalAsStuck();
                return false;
            }
            Input input;
            auto read = ReadInput(kWaitSliceMs, input);
            if (read == Read::gone) return false;
            if (read == Read::statusAnswer) NoteStatusAnswer(probe_);
            if (read == Read::pasted) waiting_ = {};
            if (read != Read::key) continue;
            if (answers(input)) return true;
            Draw();
        }
        return false;
    }

    // An end that a signal asked for may find a terminal that reads nothing: whether it reads is
    // asked before the end waits for an answer.
    void ProbeIfEndAsked() {
        if (EndAsked() && !TerminalStuck()) SendStatusRequest(probe_);
    }

    // After a stop the shell had the terminal: what it shows and its title are the shell's.
    void TakeTerminalAgain() {
        SetWindowModesAgain();
        shown_.layout = {};  // draws everything afresh
        terminalTitle_.set.clear();
        Draw();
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

    // The screen as the last presentation gave it, where a presentation was put off and only
    // its place kept; called only while output has not changed it since.
    void CatchUpScreen() {
        if (!putOff_.screenBehind) return;
        screen_ = *putOff_.latest;
        putOff_.screenBehind = false;
    }

    void Draw() {
        TerminalWrite bounded;
        CatchUpScreen();
        putOff_.undrawn = false;
        drawing_.Drawn();
        NoteDrawn(putOff_.pacer, SteadyMilliseconds());
        auto layout = LayoutFor(LINES, COLS);
        auto& view = shown_.view;
        view = mode_ == Mode::running ? FollowCursor(view, layout, screen_.line, screen_.column)
                                      : ClampView(view, layout);
        // A new size, or an end step with what it draws over the window, starts afresh.
        bool fresh = layout != shown_.layout || mode_ != Mode::running;
        if (fresh) {
            StartAfresh(shown_, layout);
        } else if (int moved = MoveShownRowsUp(shown_)) {
            SidePanelScrolled(panel_, layout.top, layout.top + layout.rows - 1, moved);
        }
        if (layout.titled)
            DrawTitleLine(layout, windowTitle_, mode_ == Mode::running, mode_ == Mode::inactive);
        DrawChangedRows(shown_, screen_);
        DrawSidePanel(panel_, LINES, COLS, fresh, caret_ || mode_ != Mode::running);
        if (mode_ == Mode::inactive && !layout.titled)
            DrawHint(layout.top + layout.rows - 1, layout);
        if (mode_ == Mode::report) DrawReportBox(layout, report_);
        bool showCaret = caret_ && mode_ == Mode::running;
        if (showCaret) {
            move(layout.top + screen_.line - view.line, screen_.column - view.column);
        }
        // A hidden cursor may stay wherever the update left it.
        leaveok(stdscr, showCaret ? FALSE : TRUE);
        curs_set(showCaret ? 1 : 0);
        refresh();
        ShowTitle(terminalTitle_, windowTitle_);
    }

    // What was put off, drawn while the program computes, on the thread of drawing_: the window's
    // rows alone, drawn one by one and not moved up, so that the panel beside them (which the
    // program's list operations may be changing now) stays as it is; the next drawing catches up
    // with the panel. A terminal of a new size waits for that drawing too.
    void DrawWhileComputing() {
        drawing_.Drawn();
        auto layout = LayoutFor(LINES, COLS);
        if (!putOff_.undrawn || layout != shown_.layout || shown_.rows.empty()) return;
        TerminalWrite bounded;
        CatchUpScreen();
        putOff_.undrawn = false;
        NoteDrawn(putOff_.pacer, SteadyMilliseconds());
        // The view has followed the cursor at every presentation put off.
        shown_.linesMovedUp = 0;
        DrawChangedRows(shown_, screen_);
        leaveok(stdscr, TRUE);
        curs_set(0);
        refresh();
        // What the program writes next is put off and drawn in turn.
        PresentAtNextOperation();
    }

    // Gives the terminal back and ends the program. After a closed inactive window the final
    // screen goes to the normal screen, so the run stays in the terminal's scrollback; a terminal
    // without an alternate screen still shows the window itself.
    [[noreturn]] void Finish(int exitCode, bool printScreen) {
        drawing_.Stop();
        bool alternateScreen = HasAlternateScreen();
        GiveTerminalBack();
        RestoreTerminalsTitle(terminalTitle_);
        if (printScreen && alternateScreen) WriteToTerminal(ScreenAsText(screen_));
        if (int signal = SignalToEndAs()) EndAsSignal(signal);
        EndProcess(exitCode);
    }

    SCREEN* curses_;
    Mode mode_ = Mode::running;
    Screen screen_;  // the console's screen as last presented (see PutOffDrawing)
    PutOffDrawing putOff_;
    KeyLook keys_;
    ShownWindow shown_;
    bool caret_ = false;           // a read is waiting: the cursor is shown at the console's cursor
    bool drawBeforeWait_ = false;  // the window is to be drawn before the wait blocks
    std::string windowTitle_;      // the window's title, in the console's characters
    TerminalTitle terminalTitle_ = TitleForThisTerminal();
    std::string_view report_;  // the run-time error report, in Mode::report
    SidePanel panel_;          // the picture beside the window, on a wide terminal
    KeyReader reader_;
    WaitingKeys waiting_;  // a paste's keys, and keys typed behind them
    StatusProbe probe_;
    DrawingWhileComputing drawing_{[this] { DrawWhileComputing(); }};  // last: stopped first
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
