// The console as a window in a Windows console.
//
// The run draws into a screen buffer of its own, the size of the console's window: a title line
// when there are more than 25 rows, the console's 80×25 cells below it (the part around the
// cursor on a smaller window), and the list panel to the right when the window is wide enough,
// as on a terminal. Each drawing composes the whole window as a frame and writes the rows that
// changed. While output runs, a presentation draws only once a frame has passed since the last
// drawing, and the console's input is looked at only once a frame as well; before every wait, at
// every end step and after a clear everything is drawn. Ctrl+C arrives as a key (processed input
// is off) or, where the console sends it as a control event, through the control handler, as do
// Ctrl+Break and the window's closing.
#include "console_window_front_end.hpp"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "console_frame.hpp"
#include "console_keys.hpp"
#include "console_screen_buffer.hpp"
#include "control_events.hpp"
#include "frame_pacer.hpp"
#include "platform.hpp"
#include "side_panel_rows.hpp"
#include "window_layout.hpp"

namespace console {

namespace {

// An output operation costs well under a microsecond, so looking at the clock every 16
// presentations never overruns a frame by much.
constexpr FramePacer kWindowPacing{16, 16};

// The side panel, from the same rows as a terminal's.
struct Panel {
    const PictureSource* source = nullptr;
    bool wanted = true;  // F2 hides and shows it
    std::uint64_t version = 0;
    int rows = 0;
    std::vector<std::wstring> lines;  // the panel's rows for `version` and `rows`
};

// One input record as the front end reads it.
struct Input {
    bool isKey = false;
    ConsoleKeyPress press;
    bool resized = false;
};

std::optional<Input> ReadRecord(HANDLE input) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count) || count == 0) return std::nullopt;
    Input read;
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) read.resized = true;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
        read.isKey = true;
        read.press = {record.Event.KeyEvent.wVirtualKeyCode,
                      record.Event.KeyEvent.uChar.UnicodeChar};
    }
    return read;
}

class ConsoleWindowFrontEnd final : public FrontEnd {
  public:
    explicit ConsoleWindowFrontEnd(ScreenBuffer buffer) : buffer_(std::move(buffer)) {
        TakeOverControlEvents(ControlBound::closeEnds);
    }

    ~ConsoleWindowFrontEnd() override { GiveConsoleBack(buffer_); }

    void ShowWindow(std::string_view title) override {
        title_ = title;
        Draw();
    }

    void Changed(const Screen& screen, const PutEffect& effect) override {
        screen_ = &screen;
        if (effect.bell) MessageBeep(MB_OK);
    }

    void ScreenCleared(const Screen& screen) override {
        screen_ = &screen;
        view_ = {};
        cleared_ = true;
    }

    void Present(const Screen& screen, Moment moment) override {
        screen_ = &screen;
        caret_ = moment == Moment::beforeWait;
        if (caret_ || cleared_ || FrameDue(drawPacer_, SteadyMilliseconds)) {
            cleared_ = false;
            Draw();
            return;
        }
        // Put off; the view follows the cursor all the same, as if every output had been drawn.
        view_ =
            FollowCursor(view_, LayoutFor(size_.rows, size_.columns), screen.line, screen.column);
        undrawn_ = true;
    }

    Key WaitKey() override {
        for (;;) {
            if (auto key = KeyFromControl()) return *key;
            auto input = NextInput(INFINITE);
            if (input && input->isKey) return KeyOfConsoleKey(input->press);
        }
    }

    Key PollKey() override {
        if (auto key = KeyFromControl()) return *key;
        if (!FrameDue(keyPacer_, SteadyMilliseconds)) return {KeyKind::none};
        NoteDrawn(keyPacer_, SteadyMilliseconds());
        while (auto input = NextInput(0)) {
            if (input->isKey) return KeyOfConsoleKey(input->press);
        }
        return {KeyKind::none};
    }

    void EndInactive(std::string_view inactiveTitle, const Screen& screen, int exitCode) override {
        mode_ = WindowMode::inactive;
        title_ = inactiveTitle;
        screen_ = &screen;
        caret_ = false;
        Draw();
        // Break keys are off now; every key but Esc is dropped, the view may still be scrolled.
        bool closed = AwaitAnswer([this](ConsoleKeyPress press) {
            ScrollView(press.virtualKey);
            return IsCloseKey(press);
        });
        GiveConsoleBack(buffer_);
        if (closed) WriteToOriginal(buffer_, ScreenAsText(screen));
        EndProcess(exitCode);
    }

    void EndWithReport(std::string_view report, int exitCode) override {
        mode_ = WindowMode::report;
        report_ = report;
        caret_ = false;
        Draw();
        AwaitAnswer([](ConsoleKeyPress press) { return AnswersReport(press); });
        GiveConsoleBack(buffer_);
        HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
        DWORD count = 0;
        WriteFile(error, report.data(), static_cast<DWORD>(report.size()), &count, nullptr);
        WriteFile(error, "\n", 1, &count, nullptr);
        EndProcess(exitCode);
    }

    void EndAtOnce(int exitCode) override {
        if (undrawn_) Draw();
        GiveConsoleBack(buffer_);
        EndProcess(exitCode);
    }

    bool DrawsSidePicture(const PictureSource& source) override {
        panel_.source = &source;
        return true;
    }

  private:
    // The break (from a key or a control event) once, and a closed window for good.
    std::optional<Key> KeyFromControl() {
        if (WindowClosed()) return Key{KeyKind::closed};
        if (BreakCame() && !breakTaken_) {
            breakTaken_ = true;
            return Key{KeyKind::breakKey};
        }
        return std::nullopt;
    }

    // The next input record, waiting up to `waitMs` for one, or nothing when none came or a
    // control event came first. F2 and a new size are answered here, by a drawing.
    std::optional<Input> NextInput(DWORD waitMs) {
        HANDLE waits[] = {buffer_.input, ControlEventHappened()};
        if (WaitForMultipleObjects(2, waits, FALSE, waitMs) != WAIT_OBJECT_0) return std::nullopt;
        auto input = ReadRecord(buffer_.input);
        if (!input) return std::nullopt;
        bool toggled = input->isKey && IsSidePanelKey(input->press) && panel_.source != nullptr;
        if (toggled) panel_.wanted = !panel_.wanted;
        if (toggled || input->resized) {
            Draw();
            return Input{};
        }
        return input;
    }

    // Takes keys until one answers; false when the window was closed first.
    template <typename Answers>
    bool AwaitAnswer(Answers answers) {
        while (!WindowClosed()) {
            auto input = NextInput(INFINITE);
            if (!input || !input->isKey) continue;
            if (answers(input->press)) return true;
            Draw();
        }
        return false;
    }

    void ScrollView(std::uint16_t virtualKey) {
        auto layout = LayoutFor(size_.rows, size_.columns);
        switch (virtualKey) {
            case VK_UP:
                --view_.line;
                break;
            case VK_DOWN:
                ++view_.line;
                break;
            case VK_LEFT:
                --view_.column;
                break;
            case VK_RIGHT:
                ++view_.column;
                break;
            case VK_PRIOR:
                view_.line -= layout.rows;
                break;
            case VK_NEXT:
                view_.line += layout.rows;
                break;
            case VK_HOME:
                view_ = {};
                break;
            case VK_END:
                view_.line = kScreenLines;
                break;
            default:
                break;
        }
    }

    std::vector<std::wstring> BesideRows() {
        if (panel_.source == nullptr || !SidePanelFits(size_.rows, size_.columns)) return {};
        if (!panel_.wanted) return {std::wstring(kSidePanelHiddenHint)};
        if (panel_.lines.empty() || panel_.version != panel_.source->Version() ||
            panel_.rows != size_.rows) {
            panel_.version = panel_.source->Version();
            panel_.rows = size_.rows;
            auto figures = panel_.source->Picture(0).figures.size();
            auto picture = panel_.source->Picture(SidePanelBoxes(size_.rows, figures));
            panel_.lines = SidePanelRows(picture, size_.rows);
        }
        return panel_.lines;
    }

    void Draw() {
        undrawn_ = false;
        NoteDrawn(drawPacer_, SteadyMilliseconds());
        size_ = WindowSize(buffer_);
        auto layout = LayoutFor(size_.rows, size_.columns);
        view_ = mode_ == WindowMode::running
                    ? FollowCursor(view_, layout, screen_->line, screen_->column)
                    : ClampView(view_, layout);
        FrameContent content{layout, view_, screen_, title_, mode_, report_, BesideRows()};
        ShowFrame(buffer_, ComposeFrame(content, size_.rows, size_.columns));
        bool showCaret = caret_ && mode_ == WindowMode::running;
        PlaceCaret(buffer_, showCaret, layout.top + screen_->line - view_.line,
                   screen_->column - view_.column);
        ShowConsoleTitle(buffer_, title_);
    }

    ScreenBuffer buffer_;
    Screen blank_;
    const Screen* screen_ = &blank_;  // the core's screen, as last told
    GridSize size_{kScreenLines, kScreenColumns};
    View view_;
    WindowMode mode_ = WindowMode::running;
    std::string title_;  // in the console's characters
    std::string_view report_;
    Panel panel_;
    FramePacer drawPacer_ = kWindowPacing;
    FramePacer keyPacer_ = kWindowPacing;
    bool caret_ = false;
    bool cleared_ = false;
    bool undrawn_ = false;
    bool breakTaken_ = false;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeConsoleWindowFrontEnd() {
    auto buffer = TakeConsole();
    if (!buffer) return nullptr;
    return std::make_unique<ConsoleWindowFrontEnd>(std::move(*buffer));
}

}  // namespace console
