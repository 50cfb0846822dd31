// The storage of the nodes: slots of a node's size, carved one after another from slabs of
// 64 KiB that come from the heap. A heap block of a node's size costs twice the node (glibc gives
// each a 32-byte chunk); a slot costs the node alone, and slots side by side make a walk along a
// list touch half the cache lines. A slot given back is handed out again first, the last given
// back first. The slabs are kept for the whole run, never given back: a program's largest list
// is what it will likely build again (a dialogue releases the old list and builds the new one
// from the same slots), and a slot never goes to the heap on its own either, so that nothing the
// pool handed out can reach `free`.
//
// Under a leak checker or AddressSanitizer (valgrind, -fsanitize=address or =leak, in the
// library's build or in the program's), each slot is a heap block of its own instead: those
// tools know a node only as a heap block, and to them a slab is one block with its nodes unseen
// (valgrind can be told of them, but its leak search then finds a lost chain's nodes behind its
// head reachable from the slab; LSan cannot be told at all).
#pragma once

#include <cstddef>
#include <cstring>

#include <senarai/list.hpp>

inline constexpr std::size_t kSlotBytes = sizeof(ListNode);
inline constexpr std::size_t kSlabBytes = std::size_t{64} * 1024;

// A slot given back holds the link to the one given back before it where the node keeps its
// info, so that its `next` still leads where ReleaseNode's fill made it lead.
static_assert(offsetof(ListNode, next) >= sizeof(void*));

enum class SlotSource : unsigned char {
    undecided,   // until the first slot is taken
    slabs,       // the pool's own
    heapBlocks,  // a heap block each, for a checker to see
};

// A plain record, never destroyed: the picture may look at nodes during the process's exit.
struct NodePool {
    SlotSource source = SlotSource::undecided;
    std::byte* unused = nullptr;   // the newest slab's first slot never handed out
    std::byte* slabEnd = nullptr;  // the end of its slots
    void* givenBack = nullptr;     // the slot given back last, or null
};

// A slot when the newest slab has none left and none was given back: a new slab, or under a
// checker a heap block. Null when the heap has no more to give.
void* TakeSlotFromTheHeap(NodePool& pool);

// A slot of kSlotBytes, on a multiple of kSlotBytes; null when the heap has no more to give. A
// slot of the slabs is zeroed, so that a node's fields read the same before the program sets
// them on every system and in every run (the picture beside the window and the run's record show
// them): a new slab comes zeroed, and a slot given back loses the pool's link and ReleaseNode's
// fill here. A heap block's contents are left unset, for a checker to see a read of them.
inline void* TakeSlot(NodePool& pool) {
    if (auto* slot = pool.givenBack) {
        std::memcpy(&pool.givenBack, slot, sizeof(void*));
        std::memset(slot, 0, kSlotBytes);
        return slot;
    }
    if (pool.unused != pool.slabEnd) {
        auto* slot = pool.unused;
        pool.unused += kSlotBytes;
        return slot;
    }
    return TakeSlotFromTheHeap(pool);
}

// Takes back a slot TakeSlot handed out.
void GiveBackSlot(NodePool& pool, void* slot);
