// The table by open addressing, case by case against a std::map: each case a run of inserts,
// finds, erases and forgets, after every one of which every key the map holds must be found with
// its value and the table no more than three quarters full. Keys that share a home slot are
// chosen by the table's own home, so that the cases crowd one cluster, wrap it past the last slot
// and erase from its middle.
#include "open_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct PlainEntry {
    std::uintptr_t key = 0;
    std::uint64_t value = 0;
};

struct StampedPlainEntry {
    std::uintptr_t key = 0;
    std::uint16_t stamp = 0;
    std::uint64_t value = 0;
};

enum class Op { insert, find, erase, reserve, forget, forgetAtTheLastStamp };

struct Step {
    Op op;
    std::uintptr_t key = 0;  // for a reserve, the entries to make room for
};

struct Case {
    std::string name;
    bool stamped;
    std::vector<Step> steps;
    std::size_t slotsAtTheEnd;
};

// A failure names its case, not its bytes.
void PrintTo(const Case& tableCase, std::ostream* out) {
    *out << tableCase.name;
}

constexpr std::size_t kFirstMask = kFirstTableSlots - 1;

// The `count` smallest keys from `from` on whose home is `home` in a table of the first slots.
std::vector<std::uintptr_t> KeysAtHome(std::size_t home, std::size_t count,
                                       std::uintptr_t from = 1) {
    std::vector<std::uintptr_t> keys;
    for (auto key = from; keys.size() < count; ++key) {
        if (TableHome(key, kFirstMask) == home) keys.push_back(key);
    }
    return keys;
}

std::vector<Step> Inserts(const std::vector<std::uintptr_t>& keys) {
    std::vector<Step> steps;
    for (auto key : keys) steps.push_back({Op::insert, key});
    return steps;
}

std::vector<Step> Joined(std::vector<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

std::vector<Case> Cases() {
    auto last = KeysAtHome(kFirstMask, 3);            // a cluster that wraps past the last slot
    auto beforeLast = KeysAtHome(kFirstMask - 1, 2);  // and one that runs into it
    auto crowd = KeysAtHome(3, 12);                   // the most the first slots may hold
    std::vector<std::uintptr_t> many;
    for (std::uintptr_t key = 1; key <= 200; ++key) many.push_back(key * 4096);
    return {
        {"AKeyIsFoundOnceInsertedAndNotOnceErased",
         false,
         {{Op::find, 7},
          {Op::insert, 7},
          {Op::find, 7},
          {Op::insert, 7},
          {Op::erase, 7},
          {Op::find, 7},
          {Op::erase, 7}},
         kFirstTableSlots},
        {"KeyZeroIsTheFreeSlotsAndNeverHeld",
         false,
         {{Op::find, 0}, {Op::insert, 0}, {Op::insert, 5}, {Op::find, 0}, {Op::erase, 0}},
         kFirstTableSlots},
        {"ErasesFromAClusterThatWrapsPastTheLastSlot", false,
         Joined({Inserts({beforeLast[0], last[0], beforeLast[1], last[1], last[2]}),
                 {{Op::erase, beforeLast[0]},
                  {Op::erase, last[0]},
                  {Op::insert, beforeLast[0]},
                  {Op::erase, last[2]}}}),
         kFirstTableSlots},
        {"TwelveKeysAtOneHomeFillTheFirstSlotsAndTheThirteenthDoublesThem", false,
         Joined({Inserts(crowd),
                 {{Op::erase, crowd[0]}, {Op::erase, crowd[5]}},
                 Inserts({crowd[0], crowd[5], 1000000})}),
         2 * kFirstTableSlots},
        {"TwoHundredKeysAPageApartThroughFiveGrowthsAndBackToNone", false,
         Joined({Inserts(many),
                 [&many] {
                     std::vector<Step> steps;
                     for (auto key : many) steps.push_back({Op::erase, key});
                     return steps;
                 }()}),
         512},
        {"RoomReservedKeepsWhatTheTableHoldsAndIsNeverGivenBack", false,
         Joined({Inserts(crowd),
                 {{Op::reserve, 100}},
                 Inserts(KeysAtHome(9, 10)),
                 {{Op::reserve, 5}}}),
         256},
        {"ForgettingEmptiesATableWithoutStamps", false,
         Joined({Inserts(crowd), {{Op::forget}}, Inserts({crowd[4], 99})}), kFirstTableSlots},
        {"ForgettingAStampedTableEmptiesIt", true,
         Joined({Inserts(last),
                 Inserts(beforeLast),
                 {{Op::forget}, {Op::find, last[1]}},
                 Inserts({last[2], beforeLast[0]}),
                 {{Op::erase, last[2]}}}),
         kFirstTableSlots},
        {"AStampedTableTakesForgottenSlotsAgainAndGrowsWithWhatItHolds", true,
         Joined({Inserts(crowd), {{Op::forget}}, Inserts(KeysAtHome(8, 13))}),
         2 * kFirstTableSlots},
        {"StampsRunningOutLeaveNoEntryOfTheFirstStampBehind", true,
         Joined({Inserts(last),
                 {{Op::forgetAtTheLastStamp}, {Op::find, last[0]}},
                 Inserts({last[1]})}),
         kFirstTableSlots},
    };
}

template <typename Entry>
void ExpectTheSameAsTheMap(OpenTable<Entry>& table,
                           const std::map<std::uintptr_t, std::uint64_t>& map) {
    ASSERT_EQ(table.count, map.size());
    ASSERT_LE(4 * table.count, 3 * SlotCount(table));
    for (const auto& [key, value] : map) {
        const auto* entry = Find(table, key);
        ASSERT_NE(entry, nullptr) << key;
        ASSERT_EQ(entry->key, key);
        ASSERT_EQ(entry->value, value) << key;
    }
    std::size_t visited = 0;
    ForEachEntry(table, [&](const Entry& entry) {
        EXPECT_TRUE(map.contains(entry.key)) << entry.key;
        ++visited;
    });
    ASSERT_EQ(visited, map.size());
}

template <typename Entry>
void RunCase(const Case& tableCase) {
    OpenTable<Entry> table;
    std::map<std::uintptr_t, std::uint64_t> map;
    std::uint64_t nextValue = 1;
    for (std::size_t index = 0; index < tableCase.steps.size(); ++index) {
        SCOPED_TRACE("step " + std::to_string(index));
        auto [op, key] = tableCase.steps[index];
        switch (op) {
            case Op::insert: {
                auto* entry = Insert(table, key);
                if (key == 0) {
                    ASSERT_EQ(entry, nullptr);
                    break;
                }
                ASSERT_NE(entry, nullptr);
                ASSERT_EQ(entry->key, key);
                // A key held already keeps its value; a fresh entry has none.
                ASSERT_EQ(entry->value, map.contains(key) ? map[key] : 0);
                if (!map.contains(key)) map[key] = entry->value = nextValue++;
                break;
            }
            case Op::find:
                ASSERT_EQ(Find(table, key) != nullptr, map.contains(key));
                break;
            case Op::erase:
                ASSERT_EQ(Erase(table, key), map.erase(key) == 1);
                break;
            case Op::reserve:
                ASSERT_TRUE(Reserve(table, key));
                ASSERT_GE(3 * SlotCount(table), 4 * key);
                break;
            case Op::forgetAtTheLastStamp:
                table.stamp = UINT16_MAX;
                [[fallthrough]];
            case Op::forget:
                Forget(table);
                map.clear();
                break;
        }
        ExpectTheSameAsTheMap(table, map);
    }
    EXPECT_EQ(SlotCount(table), tableCase.slotsAtTheEnd);
    Clear(table);
    EXPECT_EQ(SlotCount(table), 0u);
    EXPECT_EQ(Find(table, 7), nullptr);
}

class OpenTableCase : public ::testing::TestWithParam<Case> {};

TEST_P(OpenTableCase, HoldsWhatTheMapHolds) {
    if (GetParam().stamped) {
        RunCase<StampedPlainEntry>(GetParam());
    } else {
        RunCase<PlainEntry>(GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenTableCase, ::testing::ValuesIn(Cases()),
                         [](const auto& named) { return named.param.name; });

}  // namespace
