// Whether the program is inside a console operation now. Two kinds of work happen beside the
// program and need to know: a fault's handler, since a fault inside the console may have left the
// console's state half-changed, and a front end's own thread, which draws while the program
// computes and may touch the console's state only while the program is outside the console.
//
// The program's side is two plain stores and a load per operation, which no long transcript
// notices. Whoever works beside the program pays for the ordering instead: it announces its work,
// makes the program's stores visible with a barrier of the platform's that reaches the program's
// thread (work_beside.hpp), and only then looks whether the program is inside.
#pragma once

#include <atomic>

namespace console {

struct ConsoleEntry {
    std::atomic<int> depth{0};              // console operations the program is inside, nested
    std::atomic<bool> workedBeside{false};  // someone beside the program has the console now
    // Called while the program waits for the work beside it to end; set by whoever works beside.
    void (*nudgeBeside)() = nullptr;
};

// Constant-initialised, so that a fault before any static object is made still finds it.
extern ConsoleEntry theConsoleEntry;

// The rare case of entering: waits until the work beside the program has given the console back.
void WaitForWorkBeside();

// Marks the program inside the console for as long as it lives; marks nest.
class InsideConsole {
  public:
    InsideConsole() {
        auto& entry = theConsoleEntry;
        entry.depth.store(entry.depth.load(std::memory_order_relaxed) + 1,
                          std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (entry.workedBeside.load(std::memory_order_relaxed)) [[unlikely]]
            WaitForWorkBeside();
    }
    ~InsideConsole() {
        auto& entry = theConsoleEntry;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        entry.depth.store(entry.depth.load(std::memory_order_relaxed) - 1,
                          std::memory_order_release);
    }
    InsideConsole(const InsideConsole&) = delete;
    InsideConsole& operator=(const InsideConsole&) = delete;
};

// Whether the program is inside a console operation.
inline bool ProgramInsideConsole() {
    return theConsoleEntry.depth.load(std::memory_order_acquire) != 0;
}

}  // namespace console
