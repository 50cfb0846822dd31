// The seam between the console core and the ways of presenting it. The core applies every rule
// and tells a front end what happened; a front end only presents and supplies keys.
#pragma once

#include <cstddef>
#include <string_view>

#include "key.hpp"
#include "record_source.hpp"
#include "screen.hpp"
#include "side_picture.hpp"

namespace console {

// The exit code after a break key, a closed window, an input that can give no more lines, or an
// output that nobody reads any more.
inline constexpr int kInterruptedExitCode = 255;

// Output operations between two presentations, for a front end that takes no keys while output
// runs; for every other one, as many as it asks for after each presentation.
inline constexpr int kOperationsPerQuietPresent = 16;

// Bytes of output that a front end takes as they come, with no call for each line: the core
// appends a line's text and the '\n' of its end while room is left, and tells every other change
// through Changed, so that a front end that writes both into the same bytes keeps their order.
struct LineBytes {
    char* bytes = nullptr;
    std::size_t length = 0;
    std::size_t capacity = 0;
};

enum class Moment : unsigned char {
    afterOutput,  // an output operation has put all its characters on the screen
    beforeWait,   // the console is about to wait for a key: everything must be visible, caret on
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Whether keys (a break key, keys typed ahead, the window closing) can come while output runs;
    // the core asks once, when a run starts. When they can, it presents and looks for keys each
    // time an output operation has put its characters on the screen. When they cannot, it does so
    // only every few output operations, and always before a wait and before an end.
    virtual bool KeysArriveWhileOutputRuns() const { return true; }
    // For a front end whose keys arrive while output runs: how many output operations may go by
    // before the next presentation, asked after each one. 1, every operation, unless the front
    // end needs fewer: one that draws at most once a frame, say, while its view cannot move.
    virtual int OperationsBeforeNextPresent() const { return 1; }

    // Whether the front end's ends end the process (EndProcess, platform.hpp). Only then may a
    // run end through the process's exit (ArrangeRunEndAtExit): a front end of a test, whose ends
    // hand the end back to the test instead, runs each program inside the test's process.
    virtual bool EndsTheProcess() const { return true; }

    // The bytes into which the core appends each line that ends, its text and '\n', for a front
    // end that shows a line end as that byte and nothing else; null for every other one. Asked
    // once, when a run starts; the front end empties them when it will.
    virtual LineBytes* LineEndsAsBytes() { return nullptr; }

    // The first operation that writes, reads or clears shows the window.
    virtual void ShowWindow(std::string_view title) = 0;
    // Output or echo went through the character rule: one piece, or pieces that followed one
    // another along a line told as one; `screen` is the state after it.
    virtual void Changed(const Screen& screen, const PutEffect& effect) = 0;
    virtual void ScreenCleared(const Screen& screen) = 0;
    virtual void Present(const Screen& screen, Moment moment) = 0;

    // Blocks until a key comes; never returns KeyKind::none.
    virtual Key WaitKey() = 0;
    // A key typed while output runs, or KeyKind::none when nothing is waiting.
    virtual Key PollKey() = 0;

    // The end step of a run that ends through the process's exit with the exit code it is given:
    // a front end whose end step asks nothing of anyone writes out what it holds and returns true,
    // and the exit goes on, with no EndProcess (whose way back into the exit is an exception, a
    // part of every start to be measured); false for one whose end step has to run.
    virtual bool EndAlongTheExit() { return false; }

    // The end step after a normal end or a break key: the window stays, inactive, until closed.
    [[noreturn]] virtual void EndInactive(std::string_view inactiveTitle, const Screen& screen,
                                          int exitCode) = 0;
    // The run-time error report; the window goes with the program.
    [[noreturn]] virtual void EndWithReport(std::string_view report, int exitCode) = 0;
    // Ends at once, with no inactive window and no report.
    [[noreturn]] virtual void EndAtOnce(int exitCode) = 0;

    // Offered a picture to draw beside the window, before the window is shown; true when this
    // front end draws it (it then keeps `source` for the run). Most front ends draw none.
    virtual bool DrawsSidePicture(const PictureSource& source) {
        (void)source;
        return false;
    }

    // Offered the run's record before the window is shown; true when this front end shows it
    // (it then keeps `record` for the run). Only then is a record kept, so that a front end that
    // never shows one (a pipe's) costs nothing for it.
    virtual bool ShowsRecord(RecordSource& record) {
        (void)record;
        return false;
    }
};

// Defined by the core, called by a front end: the next output operation presents, whatever the
// front end asked for. Called by whoever holds the console (a front end's own thread while the
// program is outside it, work_beside.hpp).
void PresentAtNextOperation();

}  // namespace console
