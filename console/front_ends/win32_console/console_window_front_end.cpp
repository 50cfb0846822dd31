// The console as a window in a Windows console: the console's screen buffer as the device of the
// window policy (window_front_end.hpp).
//
// The run draws into a screen buffer of its own, the size of the console's window: a title line
// when there are more than 25 rows, the console's 80×25 cells below it (the part around the
// cursor on a smaller window), and the list panel to the right when the window is wide enough,
// as on a terminal. Each drawing composes the whole window as a frame and writes the rows that
// changed. While output runs, the console's input is looked at only once a frame; what the
// program writes before a long computation is drawn by a thread of the front end's own
// (drawing_while_computing.hpp). Ctrl+C, Ctrl+Break and the window's closing come through the
// control handler, which also stops a program that computes (program_stops.hpp).
#include "console_window_front_end.hpp"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "console_frame.hpp"
#include "console_keys.hpp"
#include "console_screen_buffer.hpp"
#include "control_events.hpp"
#include "drawing_while_computing.hpp"
#include "panel_glyphs.hpp"
#include "platform.hpp"
#include "side_panel_rows.hpp"
#include "window_front_end.hpp"

namespace console {

namespace {

// The side panel's rows, from the same rows as a terminal's in the characters a console's font
// shows, made again only when the picture or the window's height changed.
struct Panel {
    std::uint64_t version = 0;
    int rows = 0;
    std::vector<std::wstring> lines;  // the panel's rows for `version` and `rows`
};

std::optional<ViewStep> ViewStepOf(std::uint16_t virtualKey) {
    switch (virtualKey) {
        case VK_UP:
            return ViewStep::up;
        case VK_DOWN:
            return ViewStep::down;
        case VK_LEFT:
            return ViewStep::left;
        case VK_RIGHT:
            return ViewStep::right;
        case VK_PRIOR:
            return ViewStep::pageUp;
        case VK_NEXT:
            return ViewStep::pageDown;
        case VK_HOME:
            return ViewStep::home;
        case VK_END:
            return ViewStep::end;
        default:
            return std::nullopt;
    }
}

// One input record in the window's terms; nothing for a record that says nothing to it.
WindowInput ReadRecord(HANDLE input) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count) || count == 0) return {};
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return WindowInput::Kind::redraw;
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return {};
    const auto& event = record.Event.KeyEvent;
    ConsoleKeyPress press{event.wVirtualKeyCode, event.uChar.UnicodeChar, event.dwControlKeyState};
    if (IsCloseKey(press)) return WindowInput::Kind::escape;
    if (IsSidePanelKey(press)) return WindowInput::Kind::panelKey;
    if (IsRepaintKey(press)) return WindowInput::Kind::repaint;
    if (auto step = ViewStepOf(press.virtualKey); step && !IsAltChord(press)) return *step;
    return KeyOfConsoleKey(press);
}

class ConsoleWindowFrontEnd final : public WindowFrontEnd {
  public:
    explicit ConsoleWindowFrontEnd(ScreenBuffer buffer) : buffer_(std::move(buffer)) {
        TakeOverControlEvents(ControlBound::closeEnds);
    }

    ~ConsoleWindowFrontEnd() override {
        drawing_.Stop();
        GiveConsoleBack(buffer_);
    }

  protected:
    GridSize DeviceSize() override { return WindowSize(buffer_); }

    void DrawWindow(const WindowPicture& window) override {
        drawing_.Drawn();
        auto size = WindowSize(buffer_);
        FrameContent content{
            window.layout, window.view,   window.screen,           std::string(window.title),
            window.mode,   window.report, BesideRows(window, size)};
        ShowFrame(buffer_, ComposeFrame(content, size.rows, size.columns));
        shownSize_ = size;
        PlaceCaret(buffer_, window.caret,
                   window.layout.top + window.screen->line - window.view.line,
                   window.screen->column - window.view.column);
        ShowConsoleTitle(buffer_, std::string(window.title));
    }

    // On the thread of drawing_: the window's rows beside the panel as last made, which the
    // program's list operations may be changing now; the next drawing catches up with the panel.
    bool DrawRowsOnly(const WindowPicture& window) override {
        auto size = WindowSize(buffer_);
        if (size.rows != shownSize_.rows || size.columns != shownSize_.columns) return false;
        std::vector<std::wstring> beside;
        if (window.panel != nullptr && SidePanelFits(size.rows, size.columns)) {
            beside =
                window.panelWanted ? panel_.lines : std::vector{std::wstring(kSidePanelHiddenHint)};
        }
        FrameContent content{
            window.layout, window.view, window.screen,    std::string(window.title),
            window.mode,   {},          std::move(beside)};
        ShowFrame(buffer_, ComposeFrame(content, size.rows, size.columns));
        PlaceCaret(buffer_, false, 0, 0);
        return true;
    }

    WindowInput ReadInput(int waitMs, Reading reading) override {
        if (WindowClosed()) return WindowInput::Kind::gone;
        // A break that came once the end step began answers it, as Esc does.
        if (reading == Reading::answer && BreaksSoFar() > breaksBeforeAnswer_) {
            breaksBeforeAnswer_ = BreaksSoFar();
            return Key{KeyKind::breakKey};
        }
        if (reading != Reading::answer && BreakCame() && !breakTaken_) {
            breakTaken_ = true;
            return Key{KeyKind::breakKey};
        }
        if (reading == Reading::look) {
            if (!FrameDue(keyPacer_, SteadyMilliseconds)) return {};
            NoteDrawn(keyPacer_, SteadyMilliseconds());
            waitMs = 0;
        }
        // The control events' handle stays signalled once one came: a wait after the break, or
        // for an answer, waits for input alone, and sees a close at its next slice.
        bool controlWakes = reading != Reading::answer && !breakTaken_;
        // A look reads on past records that say nothing, up to the first that does.
        for (;;) {
            HANDLE waits[] = {buffer_.input, ControlEventHappened()};
            auto wait = static_cast<DWORD>(waitMs);
            if (WaitForMultipleObjects(controlWakes ? 2 : 1, waits, FALSE, wait) != WAIT_OBJECT_0)
                return {};
            auto input = ReadRecord(buffer_.input);
            if (input.kind != WindowInput::Kind::nothing || reading != Reading::look) return input;
        }
    }

    void Bell() override { MessageBeep(MB_OK); }

    void Answering() override { breaksBeforeAnswer_ = BreaksSoFar(); }
    void PutOff() override { drawing_.PutOff(); }

    [[noreturn]] void Finish(int exitCode, const Screen* lastScreen,
                             std::string_view report) override {
        drawing_.Stop();
        GiveConsoleBack(buffer_);
        if (lastScreen != nullptr) WriteToOriginal(buffer_, ScreenAsText(*lastScreen));
        if (!report.empty()) {
            HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
            DWORD count = 0;
            WriteFile(error, report.data(), static_cast<DWORD>(report.size()), &count, nullptr);
            WriteFile(error, "\n", 1, &count, nullptr);
        }
        EndProcess(exitCode);
    }

  private:
    std::vector<std::wstring> BesideRows(const WindowPicture& window, GridSize size) {
        if (window.panel == nullptr || !SidePanelFits(size.rows, size.columns)) return {};
        if (!window.panelWanted) return {std::wstring(kSidePanelHiddenHint)};
        if (panel_.lines.empty() || panel_.version != window.panel->Version() ||
            panel_.rows != size.rows) {
            panel_.version = window.panel->Version();
            panel_.rows = size.rows;
            panel_.lines.clear();
            for (const auto& row :
                 SidePanelRows(SidePanelPicture(*window.panel, size.rows), size.rows))
                panel_.lines.push_back(InConsoleFontGlyphs(row));
        }
        return panel_.lines;
    }

    ScreenBuffer buffer_;
    Panel panel_;
    FramePacer keyPacer_ = kWindowPacing;
    bool breakTaken_ = false;
    int breaksBeforeAnswer_ = 0;  // the breaks that came before the end step began
    GridSize shownSize_;          // the window's size at the last drawing
    // Last: stopped first.
    DrawingWhileComputing drawing_{[this] {
        drawing_.Drawn();
        DrawWhatWasPutOff();
    }};
};

}  // namespace

std::unique_ptr<FrontEnd> MakeConsoleWindowFrontEnd() {
    auto buffer = TakeConsole();
    if (!buffer) return nullptr;
    return std::make_unique<ConsoleWindowFrontEnd>(std::move(*buffer));
}

}  // namespace console
