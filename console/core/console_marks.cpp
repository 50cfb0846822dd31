#include "console_marks.hpp"

#include <atomic>
#include <chrono>
#include <thread>

#include "work_beside.hpp"

namespace console {

constinit ConsoleEntry theConsoleEntry;
constinit thread_local bool onRunsThread = false;

namespace {

std::atomic<bool> runStarted{false};
constinit thread_local int turnsHeld = 0;  // this thread's operations that hold the console beside

}  // namespace

void StartRunOnThisThread() {
    onRunsThread = true;
    runStarted.store(true, std::memory_order_release);
}

bool TakeTurnBeside() {
    if (!runStarted.load(std::memory_order_acquire)) return false;
    if (turnsHeld++ > 0) return true;
    // No barrier, no work beside: the operation goes on as the run's thread's would.
    if (!PrepareWorkBeside()) return true;
    while (!TakeConsoleBeside()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void GiveTurnBack() {
    if (--turnsHeld == 0 && PrepareWorkBeside()) LeaveConsoleBeside();
}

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
