// A set of addresses, such as those of the handles: open addressing with linear probing in
// one array of addresses, at most three quarters full, an empty slot holding null. An erase
// moves the entries behind it back into place rather than leaving a mark, so that a look-up
// stops at the first empty slot however many erases came before. Insert, erase and look-up take
// O(1) on average; the set costs 8 bytes a slot and no allocation per entry.
#pragma once

#include <cstddef>
#include <cstdint>

struct AddressSet {
    const void** slots = nullptr;  // from malloc; null until the first insert
    std::size_t mask = 0;          // the number of slots less one: the slots are a power of two
    std::size_t count = 0;
};

// The hash the set places an address by: Fibonacci hashing, the high bits of a product, so
// that addresses a heap block apart land far apart. The low four bits are alike in every block.
inline std::uint64_t AddressHash(const void* address) {
    auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address) >> 4);
    return (key * 0x9E3779B97F4A7C15ull) >> 32;
}

bool Contains(const AddressSet& set, const void* address);
// False when the set could not grow for want of storage; it then holds what it held.
bool Insert(AddressSet& set, const void* address);
// False when the set did not hold `address`.
bool Erase(AddressSet& set, const void* address);
// Empties the set and gives back its storage.
void Clear(AddressSet& set);

inline std::size_t SlotCount(const AddressSet& set) {
    return set.slots == nullptr ? 0 : set.mask + 1;
}

// Calls `visit` with every address in the set, in no particular order.
template <typename Visit>
void ForEachAddress(const AddressSet& set, Visit visit) {
    for (std::size_t slot = 0; slot < SlotCount(set); ++slot) {
        if (set.slots[slot] != nullptr) visit(set.slots[slot]);
    }
}
