// The pool the nodes come from: slots that never overlap, each on a start the live nodes' set
// counts, carved across slabs and handed out zeroed; a slot given back handed out again first;
// and through AllocateNode and ReleaseNode, a released node's slot kept out of reuse for as long
// as the quarantine keeps it, and taken again once it leaves.
#include "node_pool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <senarai/list.hpp>
#include "live_nodes.hpp"

namespace {

std::uintptr_t AddressOf(const void* slot) {
    return reinterpret_cast<std::uintptr_t>(slot);
}

// Each test's pool is a static one, as the list's is: what it keeps stays reachable to the
// sanitizers' leak check once every slot is given back.
void GiveAllBack(NodePool& pool, const std::vector<void*>& slots) {
    for (auto* slot : slots) GiveBackSlot(pool, slot);
}

TEST(NodePool, SlotsOfThreeSlabsNeitherOverlapNorLeaveTheirStarts) {
    static NodePool pool{SlotSource::slabs};
    const std::size_t count = 3 * kSlabBytes / kSlotBytes;
    std::vector<void*> slots;
    for (std::size_t i = 0; i < count; ++i) {
        auto* slot = TakeSlot(pool);
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(AddressOf(slot) % kNodeGrain, 0u) << i;
        std::memset(slot, static_cast<int>(i % 251), kSlotBytes);
        slots.push_back(slot);
    }
    // Every slot still holds what was written into it: no later slot took any of its bytes.
    for (std::size_t i = 0; i < count; ++i) {
        auto* bytes = static_cast<const unsigned char*>(slots[i]);
        ASSERT_TRUE(std::all_of(bytes, bytes + kSlotBytes, [&](auto b) { return b == i % 251; }))
            << i;
    }
    auto sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < count; ++i)
        ASSERT_GE(AddressOf(sorted[i]) - AddressOf(sorted[i - 1]), kSlotBytes);
    GiveAllBack(pool, slots);
}

TEST(NodePool, TheSlotGivenBackLastIsHandedOutFirst) {
    static NodePool pool{SlotSource::slabs};
    std::vector<void*> slots{TakeSlot(pool), TakeSlot(pool), TakeSlot(pool)};
    GiveBackSlot(pool, slots[0]);
    GiveBackSlot(pool, slots[2]);
    EXPECT_EQ(TakeSlot(pool), slots[2]);
    EXPECT_EQ(TakeSlot(pool), slots[0]);
    auto* fresh = TakeSlot(pool);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), fresh), 0);
    slots.push_back(fresh);
    GiveAllBack(pool, slots);
}

bool AllZero(const void* slot) {
    auto* bytes = static_cast<const unsigned char*>(slot);
    return std::all_of(bytes, bytes + kSlotBytes, [](auto b) { return b == 0; });
}

// A node's fields before the program sets them are shown beside the window and kept in the run's
// record: they must not be what the heap or the pool left there, which differs between systems
// and runs.
TEST(NodePool, ASlotOfTheSlabsIsHandedOutZeroed) {
    // Heap memory that held something: where the heap hands it out again, a new slab gets it.
    auto* used = static_cast<unsigned char*>(std::malloc(kSlabBytes));
    ASSERT_NE(used, nullptr);
    std::memset(used, 0xA5, kSlabBytes);
    std::free(used);
    static NodePool pool{SlotSource::slabs};
    std::vector<void*> slots{TakeSlot(pool), TakeSlot(pool)};
    EXPECT_TRUE(AllZero(slots[0]) && AllZero(slots[1]));
    std::memset(slots[0], 0xDD, kSlotBytes);
    GiveBackSlot(pool, slots[0]);
    ASSERT_EQ(TakeSlot(pool), slots[0]);
    EXPECT_TRUE(AllZero(slots[0]));
    GiveAllBack(pool, slots);
}

TEST(NodePool, AReleasedNodeIsNoNodeAgainUntilTheQuarantineLetsItGo) {
    ListNode* released;
    AllocateNode(released);
    ReleaseNode(released);
    for (std::size_t later = 1; later <= kKeptReleases; ++later) {
        ASSERT_TRUE(IsReleasedNode(released)) << later;
        ListNode* node;
        AllocateNode(node);
        ASSERT_NE(node, released) << later;
        ReleaseNode(node);
    }
    EXPECT_FALSE(IsReleasedNode(released));
    ListNode* again;
    AllocateNode(again);
    // The pool takes back what leaves the quarantine; a heap block under a checker goes to the
    // checker's allocator, which keeps it from reuse a while longer.
    if (theNodePool.source == SlotSource::slabs) {
        EXPECT_EQ(again, released);
    }
    EXPECT_TRUE(IsLiveNode(again));
    ReleaseNode(again);
}

}  // namespace
