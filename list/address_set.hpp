// A set of addresses, such as those of the handles: a table by open addressing of the addresses
// alone, 8 bytes a slot; null, the free slot's key, is never in the set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "open_table.hpp"

struct AddressEntry {
    std::uintptr_t key = 0;  // the address
};

using AddressSet = OpenTable<AddressEntry>;

inline std::uintptr_t AddressKey(const void* address) {
    return reinterpret_cast<std::uintptr_t>(address);
}

inline bool Contains(const AddressSet& set, const void* address) {
    return Find(set, AddressKey(address)) != nullptr;
}

// False for null, and when the set could not grow for want of storage; it then holds what it
// held.
inline bool Insert(AddressSet& set, const void* address) {
    return Insert(set, AddressKey(address)) != nullptr;
}

// False when the set did not hold `address`.
inline bool Erase(AddressSet& set, const void* address) {
    return Erase(set, AddressKey(address));
}

// Calls `visit` with every address in the set, in no particular order.
template <typename Visit>
void ForEachAddress(const AddressSet& set, Visit visit) {
    ForEachEntry(set, [&visit](const AddressEntry& entry) {
        visit(reinterpret_cast<const void*>(entry.key));
    });
}
