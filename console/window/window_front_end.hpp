// What every front end that draws the console as a window does, whatever it draws on: the window
// policy. A front end of this kind derives from WindowFrontEnd and supplies only its device (bytes
// to a terminal, cells to a console's screen buffer): its size, a drawing of the window from plain
// values, what it reads, and the end of the process.
//
// The policy: while output runs, a presentation draws only once a frame has passed since the last
// drawing, since nobody sees more; one that is put off keeps only the place the view follows, and
// the screen only when keys were typed meanwhile. Before every wait for a key, at every end step,
// after a clear, on a new size and on F2 everything is drawn. A view smaller than the screen
// follows the cursor through every output operation; once the window has ended, the cursor keys
// scroll it. The running window takes keys; the inactive one closes on Esc or Ctrl+C; the
// run-time error report's box on Enter, Space, Esc or Ctrl+C. A repaint (Ctrl+L) draws the whole
// window afresh in every mode, over whatever else wrote to the device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame_pacer.hpp"
#include "front_end.hpp"
#include "window_layout.hpp"

namespace console {

// What a window's device read, in the window's terms.
struct WindowInput {
    enum class Kind : unsigned char {
        nothing,   // nothing came in the time waited
        key,       // a key for the console, in `key`
        escape,    // Esc: closes an ended window; a dropped key while the program runs
        viewStep,  // a cursor key, in `step`: scrolls an ended window; a dropped key before
        panelKey,  // the key that shows and hides the side panel (F2)
        redraw,    // the device changed size, or needs the window drawn again
        repaint,   // the user asks for the whole window drawn afresh: others wrote over it
        gone,      // the device went away, or the window was closed
    };
    WindowInput() = default;
    WindowInput(Kind read) : kind(read) {}
    WindowInput(Key read) : kind(Kind::key), key(read) {}
    WindowInput(ViewStep read) : kind(Kind::viewStep), step(read) {}

    Kind kind = Kind::nothing;
    Key key;
    ViewStep step = ViewStep::home;
};

// What a device reads its input for.
enum class Reading : unsigned char {
    wait,    // the program waits for a key
    look,    // a look for keys typed while output runs: nothing unless input is there already
    answer,  // an end step waits for its answer: break keys are over, a paste is no answer
};

// Everything one drawing of the window shows, as plain values.
struct WindowPicture {
    WindowMode mode = WindowMode::running;
    const Screen* screen = nullptr;
    Layout layout;
    View view;
    std::string_view title;                // in the console's characters
    std::string_view report;               // in WindowMode::report
    bool caret = false;                    // shown at the console's cursor: a read waits
    int linesMovedUp = 0;                  // the screen's moves up since the last drawing
    const PictureSource* panel = nullptr;  // the picture beside the window; null: none
    bool panelWanted = true;               // F2 has not hidden it
    bool afresh = false;                   // what the device shows is not to be trusted
};

// The pacing of drawings while output runs.
inline constexpr FramePacer kWindowPacing{16, 16};

class WindowFrontEnd : public FrontEnd {
  public:
    explicit WindowFrontEnd(MillisecondClock clock = SteadyMilliseconds);

    void ShowWindow(std::string_view title) override;
    void Changed(const Screen& screen, const PutEffect& effect) override;
    void ScreenCleared(const Screen& screen) override;
    int OperationsBeforeNextPresent() const override;
    void Present(const Screen& screen, Moment moment) override;
    Key WaitKey() override;
    Key PollKey() override;
    [[noreturn]] void EndInactive(std::string_view inactiveTitle, const Screen& screen,
                                  int exitCode) override;
    [[noreturn]] void EndWithReport(std::string_view report, int exitCode) override;
    [[noreturn]] void EndAtOnce(int exitCode) override;
    bool DrawsSidePicture(const PictureSource& source) override;

  protected:
    // The device. Its size in characters.
    virtual GridSize DeviceSize() = 0;
    // Draws the window as `picture` has it.
    virtual void DrawWindow(const WindowPicture& picture) = 0;
    // Draws only the window's rows that changed, for what was put off while the program computes;
    // false when that cannot be done so (the device changed size since its last drawing).
    virtual bool DrawRowsOnly(const WindowPicture& picture) {
        (void)picture;
        return false;
    }
    // Reads the device's input, waiting up to `waitMs` for it.
    virtual WindowInput ReadInput(int waitMs, Reading reading) = 0;
    virtual void Bell() = 0;
    // Gives the device back, leaves `lastScreen` (the window's last screen; null when the window
    // was never shown) where the device's user sees it once the window has gone, and `report`
    // (when not empty) where errors are written, and ends the process with `exitCode`.
    [[noreturn]] virtual void Finish(int exitCode, const Screen* lastScreen,
                                     std::string_view report) = 0;

    // Moments a device may act on; nothing by default.
    virtual void Opening() {}    // before the first drawing
    virtual void Opened() {}     // after it
    virtual void Waiting() {}    // keys are read from now on, not looked for while output runs
    virtual void WaitOver() {}   // a wait took its key: the program runs on
    virtual void Answering() {}  // an end step's window is drawn, and waits for its answer
    virtual void PutOff() {}     // a presentation was put off
    // Whether the device still takes a drawing at an end that cannot wait for an answer.
    virtual bool TakesDrawings() { return true; }

    // For a device's own thread, holding the console while the program is outside it: draws what
    // was put off, should the program compute for long after it.
    void DrawWhatWasPutOff();

  private:
    void Draw(bool afresh = false);
    WindowPicture Picture(const Layout& layout) const;
    // The screen as the last presentation gave it, where a presentation was put off and only its
    // place kept; called only while output has not changed it since.
    void CatchUpScreen();
    // Whether the panel's key toggled a panel, and the window was drawn again.
    bool TogglePanel();
    std::optional<Key> TakeKey(int waitMs);
    // Takes input until `answers` says one answers; false when the device went away first.
    template <typename Answers>
    bool AwaitAnswer(Answers answers);

    MillisecondClock clock_;
    WindowMode mode_ = WindowMode::running;
    Screen screen_;                   // the console's screen as last presented
    const Screen* latest_ = nullptr;  // the screen of the last presentation
    bool screenBehind_ = false;       // screen_ is older than *latest_
    bool undrawn_ = false;            // a presentation was put off since the last drawing
    bool cleared_ = false;            // the screen was cleared since the last presentation
    bool caret_ = false;              // a read is waiting
    bool drawBeforeWait_ = false;     // the window is to be drawn before the wait blocks
    bool typedAhead_ = false;         // keys were taken while output ran, since the last wait
    bool shown_ = false;              // the window has been shown
    FramePacer pacer_ = kWindowPacing;
    Layout drawnLayout_;  // the layout of the last drawing
    View view_;
    int linesMovedUp_ = 0;
    std::string title_;        // in the console's characters
    std::string_view report_;  // in WindowMode::report
    const PictureSource* panel_ = nullptr;
    bool panelWanted_ = true;
};

}  // namespace console
