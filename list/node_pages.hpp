// A set of node addresses as one bit for each place a node may start, page by page: the pages
// that hold a node are found by open addressing (linear probing, at most three quarters full, an
// erase moving the entries behind it back rather than leaving a mark), and within a page a bit
// says whether a node starts there. Insert, erase and look-up take O(1) on average. Nodes lie
// close together on the heap, so a page of bits serves many of them: a million nodes take a few
// hundred kilobytes, where a set of their addresses would take sixteen megabytes and twice that
// for a moment while it grows; and a page's bits cost at most some 2 % of the page they stand for.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include <senarai/list.hpp>

// Nodes start on multiples of their alignment.
inline constexpr std::size_t kNodeGrain = alignof(ListNode);
inline constexpr std::size_t kPageBytes = 4096;
inline constexpr std::size_t kWordsPerPage = kPageBytes / kNodeGrain / 64;

// Where an address stands: its page's number as the slots hold it, and its bit there.
struct NodePlace {
    std::uintptr_t page;
    std::size_t word;
    std::uint64_t bit;
};

inline NodePlace PlaceOf(const void* address) {
    auto at = reinterpret_cast<std::uintptr_t>(address);
    auto grain = (at % kPageBytes) / kNodeGrain;
    return {at / kPageBytes + 1, grain / 64, std::uint64_t{1} << (grain % 64)};
}

// Where a page's slot is looked for first, in a table of `mask` + 1 slots.
std::size_t PageHome(std::uintptr_t page, std::size_t mask);

struct NodePage {
    std::uintptr_t number = 0;  // the page's address divided by kPageBytes, plus one; 0: free
    std::uint64_t bits[kWordsPerPage] = {};
};

struct NodePages {
    NodePage* slots = nullptr;  // from calloc; null until the first insert
    std::size_t mask = 0;       // the number of slots less one: the slots are a power of two
    std::size_t pages = 0;      // the slots in use
    std::size_t count = 0;      // the addresses in the set
};

bool Contains(const NodePages& set, const void* address);
// The page numbered `number` (as PlaceOf gives it), or null when the set holds no node there.
const NodePage* FindPage(const NodePages& set, std::uintptr_t number);
// False when the set could not grow for want of storage; it then holds what it held.
bool Insert(NodePages& set, const void* address);
// False when the set did not hold `address`.
bool Erase(NodePages& set, const void* address);
void Clear(NodePages& set);

inline std::size_t SlotCount(const NodePages& set) {
    return set.slots == nullptr ? 0 : set.mask + 1;
}

// Calls `visit` with every address in the set, in no particular order.
template <typename Visit>
void ForEachAddress(const NodePages& set, Visit visit) {
    for (std::size_t slot = 0; slot < SlotCount(set); ++slot) {
        const auto& page = set.slots[slot];
        if (page.number == 0) continue;
        for (std::size_t word = 0; word < kWordsPerPage; ++word) {
            for (auto bits = page.bits[word]; bits != 0; bits &= bits - 1) {
                auto grain = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                visit(reinterpret_cast<const void*>((page.number - 1) * kPageBytes +
                                                    grain * kNodeGrain));
            }
        }
    }
}
