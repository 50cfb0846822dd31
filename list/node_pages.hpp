// A set of node addresses as one bit for each slot a node may take, page by page: the pages that
// hold a node are entries of a table by open addressing, and within a page a bit says whether a
// node starts there. Insert, erase and look-up take O(1) on average. The pool's slots lie side by
// side, so a page of bits serves 256 of them: a million nodes take some 300 kilobytes, where a
// set of their addresses would take sixteen megabytes and twice that for a moment while it grows;
// and a page's bits cost 1 % of the page they stand for.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include <senarai/list.hpp>
#include "open_table.hpp"

// Nodes start on multiples of their size: the pool's slots are a node's size from a multiple of
// it, and a heap block under a checker is aligned as far (node_pool.hpp).
inline constexpr std::size_t kNodeGrain = sizeof(ListNode);
static_assert(std::has_single_bit(kNodeGrain));
inline constexpr std::size_t kPageBytes = 4096;
inline constexpr std::size_t kWordsPerPage = kPageBytes / kNodeGrain / 64;

// Where an address stands: its page's number as the table keys it, and its bit there.
struct NodePlace {
    std::uintptr_t page;
    std::size_t word;
    std::uint64_t bit;
};

// The page's number is its address divided by kPageBytes, plus one: no page has the free slot's
// key.
inline NodePlace PlaceOf(const void* address) {
    auto at = reinterpret_cast<std::uintptr_t>(address);
    auto grain = (at % kPageBytes) / kNodeGrain;
    return {at / kPageBytes + 1, grain / 64, std::uint64_t{1} << (grain % 64)};
}

struct NodePage {
    std::uintptr_t key = 0;  // the page's number, as PlaceOf gives it
    std::uint64_t bits[kWordsPerPage] = {};
};

struct NodePages {
    OpenTable<NodePage> pages;  // only pages that hold a node
    std::size_t count = 0;      // the addresses in the set
};

bool Contains(const NodePages& set, const void* address);
// The page numbered `number` (as PlaceOf gives it), or null when the set holds no node there.
inline const NodePage* FindPage(const NodePages& set, std::uintptr_t number) {
    return Find(set.pages, number);
}
// False when the set could not grow for want of storage; it then holds what it held.
bool Insert(NodePages& set, const void* address);
// False when the set did not hold `address`.
bool Erase(NodePages& set, const void* address);

inline void Clear(NodePages& set) {
    Clear(set.pages);
    set.count = 0;
}

inline std::size_t SlotCount(const NodePages& set) {
    return SlotCount(set.pages);
}

// Calls `visit` with every address in the set, in no particular order.
template <typename Visit>
void ForEachAddress(const NodePages& set, Visit visit) {
    ForEachEntry(set.pages, [&visit](const NodePage& page) {
        for (std::size_t word = 0; word < kWordsPerPage; ++word) {
            for (auto bits = page.bits[word]; bits != 0; bits &= bits - 1) {
                auto grain = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                visit(reinterpret_cast<const void*>((page.key - 1) * kPageBytes +
                                                    grain * kNodeGrain));
            }
        }
    });
}
