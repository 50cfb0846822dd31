// Whether the program is inside a console operation now. Two kinds of work happen beside the
// program and need to know: a fault's handler, since a fault inside the console may have left the
// console's state half-changed, and a front end's own thread, which draws while the program
// computes and may touch the console's state only while the program is outside the console.
//
// The program's side costs two stores per operation, and one look at a gate that stands in for a
// look the operations that show the window make anyway: whether the window is shown yet. Whoever
// works beside the program pays for the ordering instead: it closes the gate, makes the program's
// thread see that, and its own view of the program's mark current, with a barrier of the platform's
// (work_beside.hpp), and only then looks at the mark.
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

// Marks the program inside the console for as long as it lives. Marks do not nest: an operation
// that needs another's work calls its body, which marks nothing, since the inner mark's end would
// let work beside the program in while the outer operation still runs. (An operation that ends
// the run never returns, so that it may be called inside another.) The way in is free only while
// the gate holds none of the reasons the operation looks for (GateHolds).
class ConsoleMark {
  public:
    ConsoleMark() {
        theConsoleEntry.inside.store(true, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    ~ConsoleMark() {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        theConsoleEntry.inside.store(false, std::memory_order_release);
    }
    ConsoleMark(const ConsoleMark&) = delete;
    ConsoleMark& operator=(const ConsoleMark&) = delete;
};

// Whether the gate holds one of `reasons`.
inline bool GateHolds(unsigned char reasons) {
    return (theConsoleEntry.gate.load(std::memory_order_relaxed) & reasons) != 0;
}

// Waits until the work beside the program has given the console back.
void WaitForWorkBeside();

// A console operation that shows no window: marked, and kept out while work goes on beside it.
class InsideConsole {
  public:
    InsideConsole() {
        if (GateHolds(kGateWorkedBeside)) [[unlikely]]
            WaitForWorkBeside();
    }

  private:
    ConsoleMark mark_;
};

// Whether the program is inside a console operation.
inline bool ProgramInsideConsole() {
    return theConsoleEntry.inside.load(std::memory_order_acquire);
}

}  // namespace console
