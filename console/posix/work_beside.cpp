#include "work_beside.hpp"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "console_entry.hpp"

namespace console {

namespace {

long Membarrier(int command) {
    return syscall(SYS_membarrier, command, 0, 0);
}

}  // namespace

bool PrepareWorkBeside() {
    static const bool ready = Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
    return ready;
}

bool TakeConsoleBeside() {
    auto& entry = theConsoleEntry;
    entry.workedBeside.store(true, std::memory_order_relaxed);
    // Every thread of the process passes a full barrier: either the program's mark of its way
    // in is seen below, or the program sees the announcement and waits before it changes anything.
    Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED);
    if (entry.depth.load(std::memory_order_acquire) == 0) return true;
    entry.workedBeside.store(false, std::memory_order_release);
    return false;
}

void GiveConsoleBack() {
    theConsoleEntry.workedBeside.store(false, std::memory_order_release);
}

}  // namespace console
