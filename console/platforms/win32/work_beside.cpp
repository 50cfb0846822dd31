// Work beside the program on Windows: FlushProcessWriteBuffers is the barrier that every thread
// of the process passes, as the kernel's membarrier is on Linux.
#include "work_beside.hpp"

#include <windows.h>

#include <mutex>

#include "console_entry.hpp"

namespace console {

namespace {
std::mutex oneWorker;  // held from TakeConsoleBeside to LeaveConsoleBeside
}  // namespace

bool PrepareWorkBeside() {
    return true;
}

bool TakeConsoleBeside() {
    if (!oneWorker.try_lock()) return false;
    auto& entry = theConsoleEntry;
    entry.gate.fetch_or(kGateWorkedBeside, std::memory_order_relaxed);
    // Either the program's mark of its way in is seen below, or the program sees the gate closed
    // and waits before it changes anything.
    FlushProcessWriteBuffers();
    if (!entry.inside.load(std::memory_order_acquire)) return true;
    LeaveConsoleBeside();
    return false;
}

void LeaveConsoleBeside() {
    theConsoleEntry.gate.fetch_and(static_cast<unsigned char>(~kGateWorkedBeside),
                                   std::memory_order_release);
    oneWorker.unlock();
}

}  // namespace console
