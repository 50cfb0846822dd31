/*
 * Places an address in the first free slot at or behind its home, wrapping at the array's end, and
 * finds it again by the same walk. That walk ends only at the address or an empty slot, so it
 * needs an allocated array that is never full. Insert sees to both by growing first; look-up and
 * erase turn away an unallocated set.
 */
#include "address_set.hpp"

#include <cstdlib>

namespace {

constexpr std::size_t kFirstSlots = 64;

std::size_t Home(const AddressSet& set, const void* address) {
    return static_cast<std::size_t>(AddressHash(address)) & set.mask;
}

// The slot that holds `address`, or the empty slot where it would go.
std::size_t SlotOf(const AddressSet& set, const void* address) {
    std::size_t slot = Home(set, address);
    while (set.slots[slot] != nullptr && set.slots[slot] != address) slot = (slot + 1) & set.mask;
    return slot;
}

bool Grow(AddressSet& set) {
    std::size_t slots = set.slots == nullptr ? kFirstSlots : 2 * (set.mask + 1);
    auto* fresh = static_cast<const void**>(std::calloc(slots, sizeof(const void*)));
    if (fresh == nullptr) return false;
    AddressSet grown{fresh, slots - 1, set.count};
    // The mask decides every home, so each address is placed anew; the old array goes only
    // afterwards.
    ForEachAddress(
        set, [&grown](const void* address) { grown.slots[SlotOf(grown, address)] = address; });
    std::free(static_cast<void*>(set.slots));
    set = grown;
    return true;
}

}  // namespace

bool Contains(const AddressSet& set, const void* address) {
    if (set.slots == nullptr || address == nullptr) return false;
    return set.slots[SlotOf(set, address)] == address;
}

bool Insert(AddressSet& set, const void* address) {
    // With 64 slots the 48th entry fits (192 > 192 is false); the next call doubles the array,
    // even for an address already held.
    if (4 * (set.count + 1) > 3 * SlotCount(set) && !Grow(set)) return false;
    auto slot = SlotOf(set, address);
    if (set.slots[slot] == nullptr) {
        set.slots[slot] = address;
        ++set.count;
    }
    return true;
}

bool Erase(AddressSet& set, const void* address) {
    if (!Contains(set, address)) return false;
    auto hole = SlotOf(set, address);
    // Each entry behind the hole that may not stand before its home moves into the hole.
    for (auto slot = (hole + 1) & set.mask; set.slots[slot] != nullptr;
         slot = (slot + 1) & set.mask) {
        auto home = Home(set, set.slots[slot]);
        // Distances wrap with the mask. With 64 slots, hole 63 and slot 1, an entry with home 62
        // moves (3 >= 2); one with home 0 stays (1 < 2), as its walk never passes 63.
        if (((slot - home) & set.mask) >= ((slot - hole) & set.mask)) {
            set.slots[hole] = set.slots[slot];
            hole = slot;
        }
    }
    set.slots[hole] = nullptr;
    --set.count;
    return true;
}

void Clear(AddressSet& set) {
    std::free(static_cast<void*>(set.slots));
    set = {};
}
