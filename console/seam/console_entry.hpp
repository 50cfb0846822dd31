// Whether the program is inside a console operation now. Two kinds of work happen beside the
// program and need to know: a fault's handler, since a fault inside the console may have left the
// console's state half-changed, and a front end's own thread, which draws while the program
// computes and may touch the console's state only while the program is outside the console.
//
// The program's side costs two stores per operation (the core's marks), and one look at a gate
// that stands in for a look the operations that show the window make anyway: whether the window
// is shown yet. Whoever works beside the program pays for the ordering instead: it closes the
// gate, makes the program's thread see that, and its own view of the program's mark current,
// with a barrier of the platform's (work_beside.hpp), and only then looks at the mark.
#pragma once

#include <atomic>

namespace console {

// Why an operation takes its slow way in, one bit each.
inline constexpr unsigned char kGateWorkedBeside = 1;  // someone beside the program has the console
inline constexpr unsigned char kGateUnshown = 2;       // the run's window is not shown yet

struct ConsoleEntry {
    std::atomic<bool> inside{false};  // the program is inside a console operation
    std::atomic<unsigned char> gate{kGateUnshown};
    // Called while the program waits for the work beside it to end; set by whoever works beside.
    void (*nudgeBeside)() = nullptr;
};

// Constant-initialised, so that a fault before any static object is made still finds it.
extern ConsoleEntry theConsoleEntry;

// Whether the program is inside a console operation.
inline bool ProgramInsideConsole() {
    return theConsoleEntry.inside.load(std::memory_order_acquire);
}

}  // namespace console
