// A table by open addressing, keyed by a number such as an address or a page's number: one array
// of entries, a power of two of them, each key looked for from its home slot onward (linear
// probing), the table at most three quarters full and doubled when it would be fuller. An erase
// moves the entries behind it back into place rather than leaving a mark, so that a look-up stops
// at the first free slot however many erases came before. Find, insert and erase take O(1) on
// average, and the table allocates nothing per entry.
//
// An entry is a plain record with a field `key` (std::uintptr_t) and whatever it keeps beside it;
// an entry whose bytes are all zero is a free slot, so key 0 is the free slot's and no entry can
// hold it. An entry may also carry a field `stamp` (std::uint16_t): the table then holds only the
// entries that bear its own stamp, and Forget empties it by taking the next stamp, without a
// touch of its slots; for a table filled afresh again and again.
//
// The storage comes from calloc and goes back by Clear: a table is a plain record, so that one
// can stand as a global with nothing to do at exit. A table that cannot grow for want of storage
// says so rather than throwing: the live nodes' table grows inside AllocateNode, whose failure is
// the program's run-time error to report.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

template <typename Entry>
concept StampedEntry = requires(Entry entry) {
    { entry.stamp } -> std::same_as<std::uint16_t&>;
};

template <typename Entry>
struct OpenTable {
    static_assert(std::is_trivially_copyable_v<Entry>);
    static_assert(std::is_same_v<decltype(Entry::key), std::uintptr_t>);

    Entry* slots = nullptr;   // from calloc; null until the first insert
    std::size_t mask = 0;     // the number of slots less one: the slots are a power of two
    std::size_t count = 0;    // the entries held
    std::uint16_t stamp = 1;  // the stamp of the entries held, for entries that carry one
};

inline constexpr std::size_t kFirstTableSlots = 16;

// The slot a key is looked for from first, among `mask` + 1 slots: the top bits of the key's
// product with 2^64 divided by the golden ratio (Fibonacci hashing). Every bit of the key moves
// the top bits, so keys alike in their low bits (addresses of aligned blocks) or apart by a
// power of two (pages) still land far apart.
inline std::size_t TableHome(std::uintptr_t key, std::size_t mask) {
    auto product = std::uint64_t{key} * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(product >> std::countl_zero(std::uint64_t{mask}));
}

template <typename Entry>
std::size_t SlotCount(const OpenTable<Entry>& table) {
    return table.slots == nullptr ? 0 : table.mask + 1;
}

template <typename Entry>
bool IsHeld(const OpenTable<Entry>& table, const Entry& entry) {
    if constexpr (StampedEntry<Entry>) {
        return entry.stamp == table.stamp;
    } else {
        return entry.key != 0;
    }
}

// The slot that holds `key`, or the free slot where it would go; the table has slots.
template <typename Entry>
std::size_t SlotOf(const OpenTable<Entry>& table, std::uintptr_t key) {
    auto slot = TableHome(key, table.mask);
    while (IsHeld(table, table.slots[slot]) && table.slots[slot].key != key)
        slot = (slot + 1) & table.mask;
    return slot;
}

// Null for key 0 too: its probe passes only entries held, none of which has it.
template <typename Entry>
Entry* Find(const OpenTable<Entry>& table, std::uintptr_t key) {
    if (table.slots == nullptr) return nullptr;
    auto& entry = table.slots[SlotOf(table, key)];
    return IsHeld(table, entry) ? &entry : nullptr;
}

// Calls `visit` with every entry held, in no particular order.
template <typename Entry, typename Visit>
void ForEachEntry(const OpenTable<Entry>& table, Visit visit) {
    for (std::size_t slot = 0; slot < SlotCount(table); ++slot) {
        if (IsHeld(table, table.slots[slot])) visit(table.slots[slot]);
    }
}

// Moves the entries into a table of `slots` slots, a power of two that holds them.
template <typename Entry>
bool Resize(OpenTable<Entry>& table, std::size_t slots) {
    auto* fresh = static_cast<Entry*>(std::calloc(slots, sizeof(Entry)));
    if (fresh == nullptr) return false;
    OpenTable<Entry> resized{fresh, slots - 1, table.count, table.stamp};
    ForEachEntry(table, [&resized](const Entry& entry) {
        resized.slots[SlotOf(resized, entry.key)] = entry;
    });
    std::free(table.slots);
    table = resized;
    return true;
}

// The slots that hold `count` entries no more than three quarters full.
inline std::size_t SlotsFor(std::size_t count) {
    auto slots = kFirstTableSlots;
    while (4 * count > 3 * slots) slots *= 2;
    return slots;
}

// Makes room for `count` entries, so that inserts up to that many neither allocate nor move an
// entry. False when there was no storage for it; the table then holds what it held.
template <typename Entry>
bool Reserve(OpenTable<Entry>& table, std::size_t count) {
    auto slots = SlotsFor(count);
    return slots <= SlotCount(table) || Resize(table, slots);
}

// The entry for `key`: the one held, or else a fresh one, zero but for its key. Null for key 0,
// which no entry can hold, and when the table could not grow; it then holds what it held. An
// insert may move every entry: a pointer to one lasts until the next insert or erase.
template <typename Entry>
Entry* Insert(OpenTable<Entry>& table, std::uintptr_t key) {
    if (key == 0) return nullptr;
    if (auto* held = Find(table, key)) return held;
    auto doubled = std::max(kFirstTableSlots, 2 * SlotCount(table));
    if (4 * (table.count + 1) > 3 * SlotCount(table) && !Resize(table, doubled)) return nullptr;
    auto& entry = table.slots[SlotOf(table, key)];
    entry = Entry{};
    entry.key = key;
    if constexpr (StampedEntry<Entry>) entry.stamp = table.stamp;
    ++table.count;
    return &entry;
}

// Erases an entry the table holds. Each entry behind it that may not stand before its home moves
// into the gap, so that every probe still reaches what it looks for.
template <typename Entry>
void Erase(OpenTable<Entry>& table, Entry& entry) {
    auto hole = static_cast<std::size_t>(&entry - table.slots);
    for (auto slot = (hole + 1) & table.mask; IsHeld(table, table.slots[slot]);
         slot = (slot + 1) & table.mask) {
        auto home = TableHome(table.slots[slot].key, table.mask);
        if (((slot - home) & table.mask) >= ((slot - hole) & table.mask)) {
            table.slots[hole] = table.slots[slot];
            hole = slot;
        }
    }
    table.slots[hole] = Entry{};
    --table.count;
}

// False when the table did not hold `key`.
template <typename Entry>
bool Erase(OpenTable<Entry>& table, std::uintptr_t key) {
    auto* entry = Find(table, key);
    if (entry == nullptr) return false;
    Erase(table, *entry);
    return true;
}

// Empties the table and keeps its slots for what comes next: at once for stamped entries, but
// for one pass over the slots each time the stamps run out.
template <typename Entry>
void Forget(OpenTable<Entry>& table) {
    table.count = 0;
    if constexpr (StampedEntry<Entry>) {
        if (++table.stamp != 0) return;
        table.stamp = 1;
    }
    std::fill_n(table.slots, SlotCount(table), Entry{});
}

// Empties the table and gives back its storage.
template <typename Entry>
void Clear(OpenTable<Entry>& table) {
    std::free(table.slots);
    table = {};
}
