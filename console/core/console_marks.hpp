// How a console operation marks the program inside the console (console_entry.hpp), and keeps
// out of the way of work beside the program.
#pragma once

#include "console_entry.hpp"

namespace console {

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

}  // namespace console
