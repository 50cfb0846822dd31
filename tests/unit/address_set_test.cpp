// The sets that the live nodes and the handles are kept in, against std::unordered_set: a long
// random run of inserts and erases, the addresses drawn from a range that grows and shrinks, so
// that they crowd the same slots and pages and every erase shifts the entries behind it back.
#include "address_set.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <unordered_set>

#include "node_pages.hpp"

namespace {

constexpr std::uint64_t kNumbers = 3000;

// Apart by some nodes, on the starts of slots, so that a page holds a dozen of them.
const void* AddressOf(std::uint64_t number) {
    return reinterpret_cast<const void*>(
        static_cast<std::uintptr_t>(0x10000 + 19 * kNodeGrain * number));
}

template <typename Set>
void ExpectTheSameAsTheOracle() {
    Set set;
    std::unordered_set<const void*> oracle;
    std::mt19937_64 random(7);
    for (int step = 0; step < 200000; ++step) {
        // The range shrinks halfway, so the set runs nearly empty again.
        std::uint64_t range = step < 100000 ? kNumbers : kNumbers / 10;
        auto* address = AddressOf(random() % range);
        if (random() % 3 != 0) {
            ASSERT_TRUE(Insert(set, address));
            oracle.insert(address);
        } else {
            ASSERT_EQ(Erase(set, address), oracle.erase(address) == 1) << step;
        }
        ASSERT_EQ(set.count, oracle.size()) << step;
        if (step % 1000 == 0) {
            for (std::uint64_t number = 0; number < kNumbers; ++number)
                ASSERT_EQ(Contains(set, AddressOf(number)), oracle.contains(AddressOf(number)));
        }
    }
    std::size_t visited = 0;
    ForEachAddress(set, [&](const void* address) {
        EXPECT_TRUE(oracle.contains(address));
        ++visited;
    });
    EXPECT_EQ(visited, oracle.size());
    EXPECT_FALSE(Contains(set, nullptr));
    Clear(set);
    EXPECT_EQ(SlotCount(set), 0u);
}

TEST(AddressSet, HoldsExactlyWhatWasInsertedAndNotErasedThroughGrowthAndCrowding) {
    ExpectTheSameAsTheOracle<AddressSet>();
}

TEST(NodePages, HoldsExactlyWhatWasInsertedAndNotErasedThroughGrowthAndCrowding) {
    ExpectTheSameAsTheOracle<NodePages>();
}

TEST(NodePages, AnAddressBetweenTheStartsOfNodesIsNeverInTheSet) {
    NodePages set;
    auto* node = AddressOf(5);
    ASSERT_TRUE(Insert(set, node));
    EXPECT_TRUE(Contains(set, node));
    // The address of its link, as a program that releases `&node->next` gives it.
    auto* inside = static_cast<const char*>(node) + offsetof(ListNode, next);
    EXPECT_FALSE(Contains(set, static_cast<const char*>(node) + 1));
    EXPECT_FALSE(Contains(set, inside));
    EXPECT_FALSE(Erase(set, inside));
    EXPECT_EQ(set.count, 1u);
    Clear(set);
}

}  // namespace
