#include "window_front_end.hpp"

#include <cstdlib>

namespace console {

namespace {

constexpr int kWaitSliceMs = 200;  // how often a wait lets the device look at what else happened

// Keys a running window has no meaning for.
Key KeyOfInput(const WindowInput& input) {
    return input.kind == WindowInput::Kind::key ? input.key : Key{KeyKind::dropped};
}

bool IsKey(const WindowInput& input, KeyKind kind) {
    return input.kind == WindowInput::Kind::key && input.key.kind == kind;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(MillisecondClock clock) : clock_(clock) {}

void WindowFrontEnd::ShowWindow(std::string_view title) {
    title_ = title;
    shown_ = true;
    Opening();
    Draw();
    Opened();
}

void WindowFrontEnd::Changed(const Screen&, const PutEffect& effect) {
    if (effect.bell) Bell();
    // The device's lines are moved at the next drawing, all in one.
    if (effect.lineFeed == LineFeed::screenMoved) ++linesMovedUp_;
}

// A cleared window is drawn at once, blank, by the presentation that follows.
void WindowFrontEnd::ScreenCleared(const Screen&) {
    view_ = {};
    cleared_ = true;
    PresentAtNextOperation();  // the clear itself, which draws at once
}

// While output runs with the whole window in view, every few operations: the window is drawn at
// most once a frame all the same, and a view that cannot move has no cursor to follow through
// each operation. The first operation after a drawing presents at once, so that what it writes
// is put off and then drawn, should the program compute for long after it. Keys typed ahead keep
// the screen of each presentation (see Present): every operation then.
int WindowFrontEnd::OperationsBeforeNextPresent() const {
    bool wholeInView = drawnLayout_.rows == kScreenLines && drawnLayout_.columns == kScreenColumns;
    bool fewer = undrawn_ && !caret_ && !typedAhead_ && mode_ == WindowMode::running && wholeInView;
    return fewer ? kOperationsPerQuietPresent : 1;
}

void WindowFrontEnd::Present(const Screen& screen, Moment moment) {
    latest_ = &screen;
    caret_ = moment == Moment::beforeWait;
    if (caret_) {  // drawn by the wait, unless a key is there already (see WaitKey)
        cleared_ = false;
        screen_ = screen;
        screenBehind_ = false;
        undrawn_ = true;
        drawBeforeWait_ = true;
        return;
    }
    if (cleared_ || FrameDue(pacer_, clock_)) {
        cleared_ = false;
        screen_ = screen;
        screenBehind_ = false;
        Draw();
        return;
    }
    // Put off. The view follows the cursor after every output all the same, so that it stands
    // where it would have stood had every output been drawn.
    view_ = FollowCursor(view_, drawnLayout_, screen.line, screen.column);
    undrawn_ = true;
    PutOff();
    // Keys typed ahead are echoed without a presentation: the screen as it stands now is what a
    // report drawn after that echo shows.
    screenBehind_ = !typedAhead_;
    if (typedAhead_) screen_ = screen;
}

// A key already typed (a line typed ahead, a paste) is taken before the window is drawn for the
// wait, so that such a line is drawn once, not once for each of its keys.
Key WindowFrontEnd::WaitKey() {
    typedAhead_ = false;
    Waiting();
    auto key = drawBeforeWait_ ? TakeKey(0) : std::nullopt;
    if (drawBeforeWait_ && !key) Draw();
    drawBeforeWait_ = false;
    while (!key) key = TakeKey(kWaitSliceMs);
    WaitOver();
    return *key;
}

Key WindowFrontEnd::PollKey() {
    for (;;) {
        auto input = ReadInput(0, Reading::look);
        switch (input.kind) {
            case WindowInput::Kind::nothing:
                return {KeyKind::none};
            case WindowInput::Kind::gone:
                return {KeyKind::closed};
            case WindowInput::Kind::redraw:
                Draw();
                continue;
            case WindowInput::Kind::repaint:
                Draw(true);
                continue;
            case WindowInput::Kind::panelKey:
                if (TogglePanel()) continue;
                break;
            default:
                break;
        }
        // Output has not changed the screen since the presentation this look follows.
        CatchUpScreen();
        typedAhead_ = true;
        return KeyOfInput(input);
    }
}

void WindowFrontEnd::EndInactive(std::string_view inactiveTitle, const Screen& screen,
                                 int exitCode) {
    Waiting();
    mode_ = WindowMode::inactive;
    title_ = inactiveTitle;
    screen_ = screen;
    screenBehind_ = false;
    caret_ = false;
    Draw();
    Answering();
    // Esc and Ctrl+C close it; every other key is dropped, the view may still be scrolled.
    // However it closes, the last screen is what the program showed.
    AwaitAnswer([this](const WindowInput& input) {
        if (input.kind == WindowInput::Kind::viewStep) {
            view_ = ScrolledView(view_, input.step, LayoutFor(DeviceSize()));
        }
        return input.kind == WindowInput::Kind::escape || IsKey(input, KeyKind::breakKey);
    });
    Finish(exitCode, &screen_, {});
    std::abort();  // a device's end never returns
}

void WindowFrontEnd::EndWithReport(std::string_view report, int exitCode) {
    Waiting();
    mode_ = WindowMode::report;
    report_ = report;
    caret_ = false;
    Draw();
    Answering();
    AwaitAnswer([](const WindowInput& input) {
        if (input.kind == WindowInput::Kind::escape) return true;
        return IsKey(input, KeyKind::enter) || IsKey(input, KeyKind::breakKey) ||
               (IsKey(input, KeyKind::character) && input.key.byte == ' ');
    });
    Finish(exitCode, &screen_, report);
    std::abort();  // a device's end never returns
}

void WindowFrontEnd::EndAtOnce(int exitCode) {
    // A device that keeps what was drawn last shows the output up to the end.
    if (undrawn_ && TakesDrawings()) Draw();
    Finish(exitCode, shown_ ? &screen_ : nullptr, {});
    std::abort();  // a device's end never returns
}

bool WindowFrontEnd::DrawsSidePicture(const PictureSource& source) {
    panel_ = &source;
    return true;
}

void WindowFrontEnd::DrawWhatWasPutOff() {
    if (!undrawn_) return;
    CatchUpScreen();
    auto picture = Picture(LayoutFor(DeviceSize()));
    // The view has followed the cursor at every presentation put off.
    picture.linesMovedUp = 0;
    if (picture.layout != drawnLayout_ || !DrawRowsOnly(picture)) return;
    linesMovedUp_ = 0;
    undrawn_ = false;
    NoteDrawn(pacer_, clock_());
    // What the program writes next is put off and drawn in turn.
    PresentAtNextOperation();
}

void WindowFrontEnd::Draw(bool afresh) {
    CatchUpScreen();
    undrawn_ = false;
    NoteDrawn(pacer_, clock_());
    auto layout = LayoutFor(DeviceSize());
    view_ = mode_ == WindowMode::running ? FollowCursor(view_, layout, screen_.line, screen_.column)
                                         : ClampView(view_, layout);
    auto picture = Picture(layout);
    picture.afresh = afresh;
    DrawWindow(picture);
    drawnLayout_ = layout;
    linesMovedUp_ = 0;
}

WindowPicture WindowFrontEnd::Picture(const Layout& layout) const {
    WindowPicture picture;
    picture.mode = mode_;
    picture.screen = &screen_;
    picture.layout = layout;
    picture.view = view_;
    picture.title = title_;
    picture.report = report_;
    picture.caret = caret_ && mode_ == WindowMode::running;
    picture.linesMovedUp = linesMovedUp_;
    picture.panel = panel_;
    picture.panelWanted = panelWanted_;
    return picture;
}

void WindowFrontEnd::CatchUpScreen() {
    if (!screenBehind_) return;
    screen_ = *latest_;
    screenBehind_ = false;
}

bool WindowFrontEnd::TogglePanel() {
    if (panel_ == nullptr) return false;
    panelWanted_ = !panelWanted_;
    Draw();
    return true;
}

// A key read within `waitMs`; the window is drawn again for a new size and for F2 on the way.
std::optional<Key> WindowFrontEnd::TakeKey(int waitMs) {
    for (;;) {
        auto input = ReadInput(waitMs, Reading::wait);
        switch (input.kind) {
            case WindowInput::Kind::nothing:
                return std::nullopt;
            case WindowInput::Kind::gone:
                return Key{KeyKind::closed};
            case WindowInput::Kind::redraw:
                Draw();
                continue;
            case WindowInput::Kind::repaint:
                Draw(true);
                continue;
            case WindowInput::Kind::panelKey:
                if (TogglePanel()) continue;
                break;
            default:
                break;
        }
        return KeyOfInput(input);
    }
}

template <typename Answers>
bool WindowFrontEnd::AwaitAnswer(Answers answers) {
    for (;;) {
        auto input = ReadInput(kWaitSliceMs, Reading::answer);
        switch (input.kind) {
            case WindowInput::Kind::nothing:
                continue;
            case WindowInput::Kind::gone:
                return false;
            case WindowInput::Kind::redraw:
                Draw();
                continue;
            case WindowInput::Kind::repaint:
                Draw(true);
                continue;
            case WindowInput::Kind::panelKey:
                if (TogglePanel()) continue;
                break;
            default:
                break;
        }
        if (answers(input)) return true;
        Draw();
    }
}

}  // namespace console
