// The console as a window on a terminal, drawn with ncursesw: the terminal as the device of the
// window policy (window_front_end.hpp).
//
// The terminal shows, on its alternate screen, a title line (when there are more than 25 rows)
// and below it the console's 80×25 cells, or the part of them around the cursor on a smaller
// terminal. A drawing draws the rows of the view that differ from what the terminal shows, and
// ncurses sends only what changed. What was put off when the program then computes for longer
// than a frame is drawn by a thread of the front end's own (drawing_while_computing.hpp). What
// the terminal sends and the signals that stand for keys are read as terminal_input.hpp says.
// The terminal's own title is set beside what ncurses sends (terminal_title.hpp).
#include "terminal_front_end.hpp"

#include <errno.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "curses_library.hpp"
#include "drawing_while_computing.hpp"
#include "kept_errors.hpp"
#include "platform.hpp"
#include "sanitizer_reports.hpp"
#include "shown_window.hpp"
#include "signals.hpp"
#include "terminal_charset.hpp"
#include "terminal_drawing.hpp"
#include "terminal_drawing_thread.hpp"
#include "terminal_give_back.hpp"
#include "terminal_input.hpp"
#include "terminal_modes.hpp"
#include "terminal_settings.hpp"
#include "terminal_setup.hpp"
#include "terminal_side_panel.hpp"
#include "terminal_signals.hpp"
#include "terminal_title.hpp"
#include "terminal_write_bound.hpp"
#include "window_front_end.hpp"

namespace console {

namespace {

class TerminalFrontEnd final : public WindowFrontEnd {
  public:
    // The write bound first: it needs a descriptor, however few the process may have.
    explicit TerminalFrontEnd(SCREEN* curses) : curses_(curses) {
        MakeWriteBound();
        SetWindowModes();
        TakeOverEndingSignals();
        input_.Prepare();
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
        input_.Drawn();
        const auto& layout = window.layout;
        bool running = window.mode == WindowMode::running;
        shown_.view = window.view;
        shown_.linesMovedUp = window.linesMovedUp;
        // A new size, or an end step with what it draws over the window, starts afresh; a repaint
        // also clears the terminal, whatever others wrote on it, and sends the title again.
        bool fresh = layout != shown_.layout || !running || window.afresh;
        if (window.afresh) {
            clearok(curscr, TRUE);
            terminalTitle_.set.clear();
        }
        if (fresh) {
            StartAfresh(shown_, layout);
        } else {
            // Beside a shown panel only the window's part of the rows moves up, and the panel
            // stays where it stands; otherwise the terminal moves the whole rows.
            MoveShownRowsUp(
                shown_, panel_.shown == PanelShown::panel ? RowsMoved::viewPart : RowsMoved::whole);
        }
        if (layout.titled) {
            DrawTitleLine(layout, window.title, running, window.mode == WindowMode::inactive);
        }
        DrawChangedRows(shown_, *window.screen);
        panel_.source = window.panel;
        panel_.wanted = window.panelWanted;
        DrawSidePanel(panel_, LINES, COLS, fresh);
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

    // A continue after a stop takes the terminal again, and the window is drawn afresh.
    WindowInput ReadInput(int waitMs, Reading reading) override {
        if (TakeContinued()) {
            TakeTerminalAgain();
            return WindowInput::Kind::redraw;
        }
        return input_.Read(waitMs, reading);
    }

    void Bell() override {
        TerminalWrite bounded;
        beep();
    }

    void Opening() override { SaveTerminalsTitle(terminalTitle_); }
    // Keys typed while the program computes are noticed as they come, from the first drawing on.
    void Opened() override {
        SendToTerminal(PasteModeOn());
        input_.WatchArrivals();
    }
    void Waiting() override { input_.StopWatchingArrivals(); }
    void WaitOver() override { input_.WatchArrivals(); }
    void PutOff() override { drawing_.PutOff(); }
    bool TakesDrawings() override { return !TerminalStuck(); }

    void Answering() override { input_.AskWhetherTheTerminalReads(); }

    // Gives the terminal back and ends the program. The window's last screen goes to the normal
    // screen, so the run stays in the terminal's scrollback (a terminal without an alternate
    // screen still shows the window itself); what the program wrote to standard error while
    // the window was up follows, and then the report.
    [[noreturn]] void Finish(int exitCode, const Screen* lastScreen,
                             std::string_view report) override {
        drawing_.Stop();
        bool alternateScreen = HasAlternateScreen();
        GiveTerminalBack();
        RestoreTerminalsTitle(terminalTitle_);
        if (lastScreen != nullptr && alternateScreen)
            WriteToTerminal(InTheLocale(ScreenAsText(*lastScreen)));
        WriteKeptStandardError();
        WriteKeptSanitizerReports();
        if (!report.empty()) {
            TerminalWrite bounded;
            (void)!write(STDERR_FILENO, report.data(), report.size());
            (void)!write(STDERR_FILENO, "\n", 1);
        }
        EndProcess(exitCode);
    }

  private:
    // After a stop the shell had the terminal: what it shows, its size and its title are the
    // shell's, the title given back for the stop (terminal_give_back.hpp).
    void TakeTerminalAgain() {
        SetWindowModesAgain();
        TakeTerminalSize();
        shown_.layout = {};  // draws everything afresh
        terminalTitle_.set.clear();
        if (terminalTitle_.saved) SaveTerminalsTitle(terminalTitle_);
    }

    SCREEN* curses_;
    TerminalInputSource input_;
    ShownWindow shown_;
    TerminalTitle terminalTitle_ = TitleForThisTerminal();
    SidePanel panel_;  // the picture beside the window, on a wide terminal
    // Last: stopped first.
    DrawingWhileComputing drawing_{[this] {
                                       drawing_.Drawn();
                                       DrawWhatWasPutOff();
                                   },
                                   TerminalDrawingThreadSteps()};
};

}  // namespace

std::unique_ptr<FrontEnd> MakeTerminalFrontEnd() {
    if (!TerminalCanBeDriven()) return nullptr;
    // Without ncursesw the program runs in the plain form on the terminal, and says why once.
    std::string why;
    if (!LoadCurses(why)) {
        auto line = std::string(program_invocation_short_name) + ": no window without ncursesw (" +
                    why + "), plain text instead\n";
        [[maybe_unused]] auto written = write(STDERR_FILENO, line.data(), line.size());
        return nullptr;
    }
    if (!SaveTerminalSettings(STDIN_FILENO)) return nullptr;
    SCREEN* curses = OpenCurses();
    if (curses == nullptr) return nullptr;
    // ncurses' writes wait for a terminal that takes nothing; a non-blocking one they spin on.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO}) KeepBlockingForTheRun(fd);
    HoldTerminal();
    return std::make_unique<TerminalFrontEnd>(curses);
}

}  // namespace console
