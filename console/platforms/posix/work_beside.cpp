#include "work_beside.hpp"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>

#include "console_entry.hpp"

namespace console {

namespace {

long Membarrier(int command) {
    return syscall(SYS_membarrier, command, 0, 0);
}

std::mutex oneWorker;  // held from TakeConsoleBeside to LeaveConsoleBeside

}  // namespace

bool PrepareWorkBeside() {
    static const bool ready = Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
    return ready;
}

bool TakeConsoleBeside() {
    if (!oneWorker.try_lock()) return false;
    auto& entry = theConsoleEntry;
    entry.gate.fetch_or(kGateWorkedBeside, std::memory_order_relaxed);
    // Every thread of the process passes a full barrier: either the program's mark of its way
    // in is seen below, or the program sees the gate closed and waits before it changes anything.
    Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED);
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
