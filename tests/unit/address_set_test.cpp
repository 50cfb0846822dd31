// The set that the live nodes are kept in, against std::unordered_set: a long random run of
// inserts and erases, the addresses drawn from a small range so that they crowd the same slots,
// and every erase shifting the entries behind it back.
#include "address_set.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>

namespace {

const void* AddressOf(std::uint64_t number) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x10000 + 16 * number));
}

TEST(AddressSet, HoldsExactlyWhatWasInsertedAndNotErasedThroughGrowthAndCrowding) {
    AddressSet set;
    std::unordered_set<const void*> oracle;
    std::mt19937_64 random(7);
    for (int step = 0; step < 200000; ++step) {
        // The range grows and shrinks, so the set grows and runs nearly empty again.
        std::uint64_t range = step < 100000 ? 3000 : 300;
        auto* address = AddressOf(random() % range);
        if (random() % 3 != 0) {
            ASSERT_TRUE(Insert(set, address));
            oracle.insert(address);
        } else {
            ASSERT_EQ(Erase(set, address), oracle.erase(address) == 1) << step;
        }
        ASSERT_EQ(set.count, oracle.size()) << step;
        if (step % 1000 == 0) {
            for (std::uint64_t number = 0; number < 3000; ++number)
                ASSERT_EQ(Contains(set, AddressOf(number)), oracle.contains(AddressOf(number)));
        }
    }
    std::size_t visited = 0;
    ForEachAddress(set, [&](const void* address) {
        EXPECT_TRUE(oracle.contains(address));
        ++visited;
    });
    EXPECT_EQ(visited, oracle.size());
    EXPECT_LE(4 * set.count, 3 * SlotCount(set));
    EXPECT_FALSE(Contains(set, nullptr));
    Clear(set);
    EXPECT_EQ(SlotCount(set), 0u);
}

}  // namespace
