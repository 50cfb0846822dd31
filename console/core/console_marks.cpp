#include "console_marks.hpp"

#include <chrono>
#include <thread>

namespace console {

constinit ConsoleEntry theConsoleEntry;

void WaitForWorkBeside() {
    auto& entry = theConsoleEntry;
    // The work beside is one drawing, over in well under a millisecond as a rule: the program
    // spins a little, then yields, then sleeps, and nudges the worker now and then in case a
    // terminal that stopped reading holds it up.
    for (int turn = 0; entry.gate.load(std::memory_order_acquire) & kGateWorkedBeside; ++turn) {
        if (turn < 64) continue;
        if (turn < 256) {
            std::this_thread::yield();
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (turn % 64 == 0 && entry.nudgeBeside != nullptr) entry.nudgeBeside();
    }
}

}  // namespace console
