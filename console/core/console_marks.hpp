// How a console operation marks the program inside the console (console_entry.hpp), and keeps
// out of the way of work beside the program.
#pragma once

#include "console_entry.hpp"

namespace console {

// Set on the thread that started the run. The console's state is the run's thread's: an
// operation on any other thread of the program takes the console beside it for as long as it
// lasts (work_beside.hpp), waiting while the run's thread is inside the console, so that two
// threads' operations come one after the other.
extern constinit thread_local bool onRunsThread;

// Marks the run's thread on this one.
void StartRunOnThisThread();

// An operation of another thread than the run's: takes the console beside the run's thread, or
// waits for it; an operation inside another one keeps it. Before any run has started, every
// thread counts as the run's (false: nothing taken).
bool TakeTurnBeside();
void GiveTurnBack();

// Marks the program inside the console for as long as it lives. Marks do not nest: an operation
// that needs another's work calls its body, which marks nothing, since the inner mark's end would
// let work beside the program in while the outer operation still runs. (An operation that ends
// the run never returns, so that it may be called inside another.) The way in is free only while
// the gate holds none of the reasons the operation looks for (GateHolds), and the operation runs
// on the run's thread.
class ConsoleMark {
  public:
    ConsoleMark() {
        if (!onRunsThread) [[unlikely]]
            beside_ = TakeTurnBeside();
        if (beside_) return;
        theConsoleEntry.inside.store(true, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    ~ConsoleMark() {
        if (beside_) [[unlikely]] {
            GiveTurnBack();
            return;
        }
        std::atomic_signal_fence(std::memory_order_seq_cst);
        theConsoleEntry.inside.store(false, std::memory_order_release);
    }
    ConsoleMark(const ConsoleMark&) = delete;
    ConsoleMark& operator=(const ConsoleMark&) = delete;

    // Whether the operation has the console beside the run's thread, rather than on it.
    bool Beside() const { return beside_; }

  private:
    bool beside_ = false;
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
        if (!mark_.Beside() && GateHolds(kGateWorkedBeside)) [[unlikely]]
            WaitForWorkBeside();
    }

  private:
    ConsoleMark mark_;
};

}  // namespace console
