// The console as a window on a terminal, drawn with ncursesw.
//
// The terminal shows, on its alternate screen, a title line (when there are more than 25 rows)
// and below it the console's 80×25 cells, or the part of them around the cursor on a smaller
// terminal. A drawing draws the rows of the view that differ from what the terminal shows, and
// ncurses sends only what changed. While output runs, a presentation draws only once a frame
// has passed since the last drawing, since nobody sees more; before every wait for a key, at
// every end step, after a clear, on a resize and on F2 everything is drawn. Keys are still looked
// for after every output operation, at a flag that SIGIO sets when the terminal sends something
// (or by a poll of the terminal), which costs no drawing. Beside what ncurses sends, this file
// writes three sequences itself, straight to the terminal and only after ncurses has flushed:
// OSC 2 (set the title), and CSI 22;0 t / CSI 23;0 t (save and restore the title the terminal had
// before).
#define NCURSES_WIDECHAR 1

#include "terminal_front_end.hpp"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charset.hpp"
#include "ending_signals.hpp"
#include "frame_pacer.hpp"
#include "platform.hpp"
#include "terminal_drawing.hpp"
#include "terminal_keys.hpp"
#include "terminal_layout.hpp"
#include "terminal_side_panel.hpp"
#include "terminal_write_bound.hpp"

namespace console {

namespace {

// Set by signal handlers, looked at by the front end whenever it reads keys.
volatile sig_atomic_t hungUp = 0;
volatile sig_atomic_t terminated = 0;
volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t endingSignal = 0;  // any other signal that ends the process by default

void NoteSignal(int number) {
    AskForTheEnd();
    if (number == SIGHUP) {
        hungUp = 1;
    } else if (number == SIGTERM) {
        terminated = 1;
    } else if (number == SIGINT) {
        interrupted = 1;
    } else if (endingSignal == 0) {
        endingSignal = number;
    }
}

// A hang-up and SIGTERM close the window and SIGINT is the break key; every other signal that
// would end the process ends it only once the terminal is given back, unless the caller had it
// ignored.
void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read must wake up and see the flag
    for (int number : EndingSignals()) {
        bool own = number == SIGHUP || number == SIGTERM || number == SIGINT;
        if (own || HasDefaultAction(number)) sigaction(number, &action, nullptr);
    }
}

// Arrivals of input while output runs: the kernel signals SIGIO each time the terminal sends
// something, on a description of the terminal that is the front end's own (the shell's shares
// none of its flags), so that looking for keys after an output operation costs no system call.
volatile sig_atomic_t inputArrived = 0;
bool arrivalSignalEnds = false;  // a SIGIO that a process sends still ends the program
int arrivalFd = -1;

void NoteArrival(int number, siginfo_t* info, void*) {
    if (info->si_code <= 0) {  // sent by a process (kill, sigqueue), not by the kernel
        if (arrivalSignalEnds) NoteSignal(number);
        return;
    }
    inputArrived = 1;
}

// Sets the watch up, switched off; false when the terminal cannot be watched so.
bool PrepareArrivalWatch() {
    const char* terminal = ttyname(STDIN_FILENO);
    if (terminal == nullptr) return false;
    arrivalFd = open(terminal, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (arrivalFd < 0) return false;
    if (fcntl(arrivalFd, F_SETOWN, getpid()) != 0) {
        close(arrivalFd);
        arrivalFd = -1;
        return false;
    }
    struct sigaction action {};
    action.sa_sigaction = NoteArrival;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    struct sigaction before {};
    sigaction(SIGIO, &action, &before);
    // A SIGIO sent by a process ends the program where the signal handlers took it so.
    arrivalSignalEnds = before.sa_handler == NoteSignal;
    return true;
}

// While a wait reads keys, the watch is off: a signal in the middle of a key's escape sequence
// would break off ncurses' wait for the rest of it.
bool WatchArrivals(bool on) {
    if (fcntl(arrivalFd, F_SETFL, O_NONBLOCK | (on ? O_ASYNC : 0)) != 0) return false;
    // Input that came while the watch was off is looked for once.
    inputArrived = 1;
    return true;
}

// Whether a signal asks for the window to close.
bool ClosingSignalCame() {
    return hungUp || terminated || endingSignal;
}

constexpr int kEscape = 27;
constexpr int kEscapeDelayMs = 40;
constexpr int kWaitSliceMs = 200;  // how often a blocked wait looks at the signal flags

// While output runs, the terminal is drawn at most about once a frame (16 ms). An output
// operation costs well under a microsecond, so looking at the clock every 16 presentations
// never overruns a frame by much.
constexpr FramePacer kTerminalPacing{16, 16};

double SteadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool TerminalCanBeDriven() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

// Terminals known to take OSC 2 for their title and CSI 22/23 t to save and restore it.
bool TerminalTakesTitles() {
    const char* name = std::getenv("TERM");
    std::string_view term = name != nullptr ? name : "";
    for (std::string_view family : {"xterm", "tmux", "screen", "rxvt", "alacritty", "kitty", "foot",
                                    "vte", "gnome", "konsole", "st-"}) {
        if (term.starts_with(family)) return true;
    }
    return false;
}

void WriteToTerminal(std::string_view bytes) {
    TerminalWrite bounded;
    while (!bytes.empty()) {
        auto count = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (count <= 0) return;  // a terminal that is gone takes nothing more
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

// The saved settings, for the exit paths that cannot reach the front end object.
termios savedSettings{};
volatile sig_atomic_t cursesActive = 0;

// What leaves the window's modes (attributes, cursor, keypad, alternate screen), made ready at
// the start for a fault's handler, which can ask ncurses nothing; written through a descriptor
// of its own that never blocks.
std::array<char, 256> leaveSequence{};
std::size_t leaveLength = 0;
int leaveFd = -1;

void PrepareLeaveSequence() {
    for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        const char* text = tigetstr(capability);
        if (text == nullptr || text == reinterpret_cast<const char*>(-1)) continue;
        std::string_view bytes(text);
        if (bytes.size() > leaveSequence.size() - leaveLength) break;
        std::copy(bytes.begin(), bytes.end(), leaveSequence.begin() + leaveLength);
        leaveLength += bytes.size();
    }
    const char* terminal = ttyname(STDOUT_FILENO);
    if (terminal != nullptr) leaveFd = open(terminal, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

void GiveBackAfterFault(int number) {
    if (cursesActive) {
        cursesActive = 0;
        if (leaveFd >= 0) (void)!write(leaveFd, leaveSequence.data(), leaveLength);
        tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
    }
    EndAsSignal(number);
}

void InstallFaultHandlers() {
    PrepareLeaveSequence();
    struct sigaction action {};
    action.sa_handler = GiveBackAfterFault;
    sigemptyset(&action.sa_mask);
    for (int number : FaultSignals()) {
        if (HasDefaultAction(number)) sigaction(number, &action, nullptr);
    }
}

void GiveTerminalBack() {
    if (!cursesActive) return;
    cursesActive = 0;
    {
        TerminalWrite bounded;
        endwin();
    }
    // At once: a stuck terminal would never drain the output in front of the change.
    tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
}

[[noreturn]] void TerminateGivingTerminalBack() {
    GiveTerminalBack();
    std::abort();
}

// The keypad's keys mean what they type in either of its modes, whatever the terminal's
// description names.
void DefineKeypadKeys() {
    for (const auto& key : KeypadSequences()) {
        define_key(key.sequence, static_cast<int>(KeypadKeyCode(key.typed)));
    }
}

enum class Mode { running, inactive, report };

class TerminalFrontEnd final : public FrontEnd {
  public:
    TerminalFrontEnd(SCREEN* curses, bool takesTitles)
        : curses_(curses), takesTitles_(takesTitles) {
        raw();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        DefineKeypadKeys();
        meta(stdscr, TRUE);
        intrflush(stdscr, FALSE);
        idlok(stdscr, TRUE);
        scrollok(stdscr, FALSE);
        typeahead(-1);  // never hold back an update because keys are waiting
        set_escdelay(kEscapeDelayMs);
        curs_set(0);
        if (has_colors()) {
            start_color();
            use_default_colors();
            init_pair(kStopMarkPair, COLOR_WHITE, COLOR_RED);
        }
        InstallSignalHandlers();
        arrivalsWatchable_ = PrepareArrivalWatch();
        InstallFaultHandlers();
        MakeWriteBound();
    }

    ~TerminalFrontEnd() override {
        GiveTerminalBack();
        delscreen(curses_);
    }

    void ShowWindow(std::string_view title) override {
        title_ = title;
        if (takesTitles_) {
            WriteToTerminal("\x1b[22;0t");
            titleSaved_ = true;
        }
        Draw();
    }

    void Changed(const Screen&, const PutEffect& effect) override {
        if (effect.bell) {
            TerminalWrite bounded;
            beep();
        }
        // The terminal's lines are moved at the next drawing, all in one.
        if (effect.lineFeed == LineFeed::screenMoved) ++linesMovedUp_;
    }

    // A cleared window is drawn at once, blank, by the presentation that follows.
    void ScreenCleared(const Screen&) override {
        view_ = {};
        cleared_ = true;
    }

    void Present(const Screen& screen, Moment moment) override {
        latest_ = &screen;
        caret_ = moment == Moment::beforeWait;
        if (caret_ || cleared_ || FrameDue(pacer_, SteadyMilliseconds)) {
            cleared_ = false;
            screen_ = screen;
            screenBehind_ = false;
            Draw();
            // Lets ncurses look at the terminal once a frame, so that a resize is noticed.
            cursesMayHoldInput_ = true;
            return;
        }
        // Put off. The view follows the cursor after every output all the same, so that it
        // stands where it would have stood had every output been drawn.
        view_ = FollowCursor(view_, shownLayout_, screen.line, screen.column);
        undrawn_ = true;
        // Keys typed ahead are echoed without a presentation: the screen as it stands now is
        // what a report drawn after that echo shows.
        screenBehind_ = !keysTypedAhead_;
        if (keysTypedAhead_) screen_ = screen;
    }

    Key WaitKey() override {
        keysTypedAhead_ = false;
        StopWatchingArrivals();
        for (;;) {
            if (auto key = KeyFromSignals()) return *key;
            Input input;
            switch (ReadInput(kWaitSliceMs, input)) {
                case Read::key:
                    return KeyOf(input);
                case Read::gone:
                    return {KeyKind::closed};
                case Read::nothing:
                    break;
            }
        }
    }

    Key PollKey() override {
        if (auto key = KeyFromSignals()) return *key;
        if (!cursesMayHoldInput_ && !InputMayWait()) return {KeyKind::none};
        Input input;
        switch (ReadInput(0, input)) {
            case Read::key:
                // Output has not changed the screen since the presentation this look follows.
                CatchUpScreen();
                keysTypedAhead_ = true;
                return KeyOf(input);
            case Read::gone:
                return {KeyKind::closed};
            case Read::nothing:
                return {KeyKind::none};
        }
        return {KeyKind::none};
    }

    void EndInactive(std::string_view inactiveTitle, const Screen& screen, int exitCode) override {
        StopWatchingArrivals();
        mode_ = Mode::inactive;
        title_ = inactiveTitle;
        screen_ = screen;
        screenBehind_ = false;
        caret_ = false;
        Draw();
        // Break keys are off now; every key but Esc is dropped, the view may still be scrolled.
        bool closed = AwaitAnswer([this](const Input& input) {
            if (input.status == KEY_CODE_YES) ScrollView(static_cast<int>(input.code));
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
        if (undrawn_ && !TerminalStuck()) Draw();
        Finish(exitCode, false);
    }

    bool DrawsSidePicture(const PictureSource& source) override {
        panel_.source = &source;
        return true;
    }

  private:
    // One key as ncurses decoded it: a character (status OK) or a key code (KEY_CODE_YES).
    struct Input {
        int status = ERR;
        wint_t code = 0;
    };

    enum class Read { key, nothing, gone };

    // Reads one key, waiting up to `waitMs` for it; a resize on the way is redrawn at once.
    Read ReadInput(int waitMs, Input& input) {
        for (;;) {
            timeout(waitMs);
            input.status = get_wch(&input.code);
            // Once it has read a key, ncurses may keep more of what the terminal sent.
            cursesMayHoldInput_ = input.status != ERR;
            if (input.status == ERR) return TerminalGone() ? Read::gone : Read::nothing;
            bool toggled =
                IsSidePanelKey(input.status == KEY_CODE_YES, input.code) && ToggleSidePanel(panel_);
            if (!toggled && (input.status != KEY_CODE_YES || input.code != KEY_RESIZE))
                return Read::key;
            Draw();
        }
    }

    // Takes keys until one answers; false when the terminal went away or got stuck, or a signal
    // closed the window, first.
    template <typename Answers>
    bool AwaitAnswer(Answers answers) {
        while (!ClosingSignalCame() && !TerminalStuck()) {
            Input input;
            auto read = ReadInput(kWaitSliceMs, input);
            if (read == Read::gone) return false;
            if (read != Read::key) continue;
            if (answers(input)) return true;
            Draw();
        }
        return false;
    }

    // The signals, as the keys they stand for; all but SIGINT close the window.
    static std::optional<Key> KeyFromSignals() {
        if (ClosingSignalCame()) return Key{KeyKind::closed};
        if (interrupted) {
            interrupted = 0;
            return Key{KeyKind::breakKey};
        }
        return std::nullopt;
    }

    // Whether the terminal may have sent something while output runs: known from the arrivals'
    // signal where it can be had, else a poll that takes no time (ncurses' own look would cost
    // a second one, and a drawing when the window has changed).
    bool InputMayWait() {
        if (!arrivalsWatched_ && arrivalsWatchable_) {
            arrivalsWatched_ = WatchArrivals(true);
            arrivalsWatchable_ = arrivalsWatched_;
        }
        if (!arrivalsWatched_) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            return poll(&input, 1, 0) != 0;
        }
        if (!inputArrived) return false;
        inputArrived = 0;
        return true;
    }

    void StopWatchingArrivals() {
        if (arrivalsWatched_) WatchArrivals(false);
        arrivalsWatched_ = false;
    }

    // The screen as the last presentation gave it, where a presentation was put off and only
    // its place kept; called only while output has not changed it since.
    void CatchUpScreen() {
        if (!screenBehind_) return;
        screen_ = *latest_;
        screenBehind_ = false;
    }

    static bool TerminalGone() {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL));
    }

    static Key KeyOf(const Input& typed) {
        return KeyOfTerminalInput(
            {typed.status == KEY_CODE_YES, static_cast<std::uint32_t>(typed.code)});
    }

    void ScrollView(int key) {
        auto layout = LayoutFor(LINES, COLS);
        switch (key) {
            case KEY_UP:
                --view_.line;
                break;
            case KEY_DOWN:
                ++view_.line;
                break;
            case KEY_LEFT:
                --view_.column;
                break;
            case KEY_RIGHT:
                ++view_.column;
                break;
            case KEY_PPAGE:
                view_.line -= layout.rows;
                break;
            case KEY_NPAGE:
                view_.line += layout.rows;
                break;
            case KEY_HOME:
                view_ = {};
                break;
            case KEY_END:
                view_.line = kScreenLines;
                break;
            default:
                break;
        }
    }

    void Draw() {
        TerminalWrite bounded;
        CatchUpScreen();
        undrawn_ = false;
        NoteDrawn(pacer_, SteadyMilliseconds());
        auto layout = LayoutFor(LINES, COLS);
        view_ = mode_ == Mode::running ? FollowCursor(view_, layout, screen_.line, screen_.column)
                                       : ClampView(view_, layout);
        // A new size, or an end step with what it draws over the window, starts afresh.
        bool fresh = layout != shownLayout_ || mode_ != Mode::running;
        if (fresh) {
            Forget(layout);
        } else {
            MoveShownRowsUp(linesMovedUp_);
        }
        linesMovedUp_ = 0;
        if (layout.titled)
            DrawTitleLine(layout, title_, mode_ == Mode::running, mode_ == Mode::inactive);
        DrawChangedRows(layout);
        DrawSidePanel(panel_, LINES, COLS, fresh, caret_ || mode_ != Mode::running);
        if (mode_ == Mode::inactive && !layout.titled)
            DrawHint(layout.top + layout.rows - 1, layout);
        if (mode_ == Mode::report) DrawReportBox(layout, report_);
        bool showCaret = caret_ && mode_ == Mode::running;
        if (showCaret) {
            move(layout.top + screen_.line - view_.line, screen_.column - view_.column);
        }
        // A hidden cursor may stay wherever the update left it.
        leaveok(stdscr, showCaret ? FALSE : TRUE);
        curs_set(showCaret ? 1 : 0);
        refresh();
        if (takesTitles_ && title_ != titleSet_) {
            titleSet_ = title_;
            WriteToTerminal("\x1b]2;" + TerminalTitleText(title_) + "\x07");
        }
    }

    void Forget(const Layout& layout) {
        erase();
        shownLayout_ = layout;
        shownRows_.assign(static_cast<std::size_t>(layout.rows), {});
    }

    // Draws the rows of the view that do not show what the screen holds.
    void DrawChangedRows(const Layout& layout) {
        for (int row = 0; row < layout.rows; ++row) {
            const auto& line = LineCells(screen_, view_.line + row);
            std::string_view wanted(reinterpret_cast<const char*>(line.data()) + view_.column,
                                    static_cast<std::size_t>(layout.columns));
            auto& shown = shownRows_[static_cast<std::size_t>(row)];
            if (shown == wanted) continue;
            for (int column = 0; column < layout.columns; ++column) {
                DrawCell(layout.top + row, column, line[view_.column + column]);
            }
            shown.assign(wanted);
        }
    }

    // With all 25 lines in view, the window's lines move up on the terminal as they did on the
    // screen, so that only the new bottom lines are drawn, and the terminal can scroll them.
    void MoveShownRowsUp(int lines) {
        const auto& layout = shownLayout_;
        if (lines == 0 || layout.rows != kScreenLines || shownRows_.empty()) return;
        lines = std::min(lines, layout.rows);
        setscrreg(layout.top, layout.top + layout.rows - 1);
        scrollok(stdscr, TRUE);
        scrl(lines);
        scrollok(stdscr, FALSE);
        setscrreg(0, LINES - 1);
        SidePanelScrolled(panel_);
        std::rotate(shownRows_.begin(), shownRows_.begin() + lines, shownRows_.end());
        for (auto row = shownRows_.end() - lines; row != shownRows_.end(); ++row)
            row->assign(static_cast<std::size_t>(layout.columns), ' ');
    }

    // Gives the terminal back and ends the program. After a closed inactive window the final
    // screen goes to the normal screen, so the run stays in the terminal's scrollback; a terminal
    // without an alternate screen still shows the window itself.
    [[noreturn]] void Finish(int exitCode, bool printScreen) {
        bool alternateScreen = HasAlternateScreen();
        GiveTerminalBack();
        if (titleSaved_) WriteToTerminal("\x1b[23;0t");
        if (printScreen && alternateScreen) WriteToTerminal(FinalScreenText());
        if (endingSignal != 0) EndAsSignal(endingSignal);
        EndProcess(exitCode);
    }

    static bool HasAlternateScreen() {
        const char* enter = tigetstr("smcup");
        return enter != nullptr && enter != reinterpret_cast<const char*>(-1) && *enter != '\0';
    }

    std::string FinalScreenText() const {
        std::string text;
        std::size_t kept = 0;  // the length of text up to its last line that is not empty
        for (int number = 0; number < kScreenLines; ++number) {
            const auto& line = LineCells(screen_, number);
            auto end = line.end();
            while (end != line.begin() && *(end - 1) == ' ') --end;
            for (auto cell = line.begin(); cell != end; ++cell) text += Utf8OfByte(*cell);
            text.push_back('\n');
            if (end != line.begin()) kept = text.size();
        }
        text.resize(kept);
        return text;
    }

    SCREEN* curses_;
    bool takesTitles_;
    bool titleSaved_ = false;  // the terminal's own title was saved, to be given back at the end
    Mode mode_ = Mode::running;
    Screen screen_;  // the console's screen as last presented (see screenBehind_)
    // The screen of the last presentation, and whether screen_ is older than it: a put-off
    // presentation keeps only its place.
    const Screen* latest_ = nullptr;
    bool screenBehind_ = false;
    bool undrawn_ = false;             // a presentation was put off since the last drawing
    bool keysTypedAhead_ = false;      // keys were taken while output ran, since the last wait
    bool cursesMayHoldInput_ = false;  // ncurses may have input that a poll of the terminal misses
    bool cleared_ = false;             // the screen was cleared since the last presentation
    bool arrivalsWatchable_ = false;   // the kernel can signal arrivals of input
    bool arrivalsWatched_ = false;     // and does so now
    int linesMovedUp_ = 0;             // the screen's moves up since the last drawing
    FramePacer pacer_ = kTerminalPacing;  // drawings while output runs
    View view_;                           // the part of the screen in view
    Layout shownLayout_;                  // the layout the terminal was last drawn in
    std::vector<std::string> shownRows_;  // what each row of the view shows; empty: not known
    bool caret_ = false;       // a read is waiting: the cursor is shown at the console's cursor
    std::string title_;        // the window's title, in the console's characters
    std::string titleSet_;     // the title last sent to the terminal
    std::string_view report_;  // the run-time error report, in Mode::report
    SidePanel panel_;          // the picture beside the window, on a wide terminal
};

// ncursesw shows cell bytes 128 to 255 through a wide character set; a terminal started with
// the C locale is still taken to be UTF-8, as terminals now are.
void ChooseLocale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

std::unique_ptr<FrontEnd> MakeTerminalFrontEnd() {
    if (!TerminalCanBeDriven()) return nullptr;
    if (tcgetattr(STDIN_FILENO, &savedSettings) != 0) return nullptr;
    ChooseLocale();
    SCREEN* curses = newterm(nullptr, stdout, stdin);
    if (curses == nullptr) return nullptr;
    set_term(curses);
    cursesActive = 1;
    std::set_terminate(TerminateGivingTerminalBack);
    return std::make_unique<TerminalFrontEnd>(curses, TerminalTakesTitles());
}

}  // namespace console
