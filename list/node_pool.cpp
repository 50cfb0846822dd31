#include "node_pool.hpp"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define NODE_POOL_SEES_VALGRIND 1
#endif

#if defined(__SANITIZE_ADDRESS__)
#define NODE_POOL_BUILT_WITH_A_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define NODE_POOL_BUILT_WITH_A_CHECKER 1
#endif
#endif

#if defined(__linux__) && !defined(NODE_POOL_BUILT_WITH_A_CHECKER)
// A program built with -fsanitize=address or =leak against a library built without carries the
// sanitizer's run time, which defines these.
extern "C" void __asan_init() __attribute__((weak));
extern "C" void __lsan_do_leak_check() __attribute__((weak));
#endif

namespace {

bool UnderAChecker() {
#if defined(NODE_POOL_BUILT_WITH_A_CHECKER)
    return true;
#else
#if defined(__linux__)
    if (__asan_init != nullptr || __lsan_do_leak_check != nullptr) return true;
#endif
#if defined(NODE_POOL_SEES_VALGRIND)
    if (RUNNING_ON_VALGRIND) return true;
#endif
    return false;
#endif
}

void* HeapBlock() {
#if defined(__linux__)
    return std::aligned_alloc(kSlotBytes, kSlotBytes);
#else
    return std::malloc(kSlotBytes);
#endif
}

// A new slab's slots start on a multiple of kSlotBytes, as the live nodes' set counts them. It
// comes zeroed: Windows' heap hands out what was there before, where Linux's fresh pages are
// zero, and neither may show in a node's fields.
bool TakeSlab(NodePool& pool) {
    auto* slab = static_cast<std::byte*>(std::calloc(1, kSlabBytes));
    if (slab == nullptr) return false;
    auto misalignment = reinterpret_cast<std::uintptr_t>(slab) % kSlotBytes;
    auto first = misalignment == 0 ? 0 : kSlotBytes - misalignment;
    pool.unused = slab + first;
    pool.slabEnd = pool.unused + (kSlabBytes - first) / kSlotBytes * kSlotBytes;
    return true;
}

}  // namespace

void* TakeSlotFromTheHeap(NodePool& pool) {
    if (pool.source == SlotSource::undecided)
        pool.source = UnderAChecker() ? SlotSource::heapBlocks : SlotSource::slabs;
    if (pool.source == SlotSource::heapBlocks) return HeapBlock();
    if (!TakeSlab(pool)) return nullptr;
    auto* slot = pool.unused;
    pool.unused += kSlotBytes;
    return slot;
}

void GiveBackSlot(NodePool& pool, void* slot) {
    if (pool.source == SlotSource::heapBlocks) {
        std::free(slot);
        return;
    }
    std::memcpy(slot, &pool.givenBack, sizeof(void*));
    pool.givenBack = slot;
}
