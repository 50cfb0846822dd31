/*
 * Keeps a set of node addresses as a hash table of pages, each with one bit for every place where
 * a node may start. PlaceOf splits an address into page, word and bit, and SlotOf probes linearly
 * from the page's home for look-ups, inserts and erases alike. A slot numbered 0 ends a probe, so
 * Insert grows the table before it can fill, and Erase closes the gap when a page loses its last
 * node. Both may move pages, so a pointer from FindPage must not be kept across them.
 */
#include "node_pages.hpp"

#include <cstdlib>

#include "address_set.hpp"

namespace {

constexpr std::size_t kFirstSlots = 16;

std::size_t Home(const NodePages& set, std::uintptr_t page) {
    return PageHome(page, set.mask);
}

// The slot that holds `page`, or the free slot where it would go.
std::size_t SlotOf(const NodePages& set, std::uintptr_t page) {
    auto slot = Home(set, page);
    while (set.slots[slot].number != 0 && set.slots[slot].number != page)
        slot = (slot + 1) & set.mask;
    return slot;
}

bool Grow(NodePages& set) {
    std::size_t slots = set.slots == nullptr ? kFirstSlots : 2 * (set.mask + 1);
    auto* fresh = static_cast<NodePage*>(std::calloc(slots, sizeof(NodePage)));
    if (fresh == nullptr) return false;
    NodePages grown{fresh, slots - 1, set.pages, set.count};
    for (std::size_t slot = 0; slot < SlotCount(set); ++slot) {
        const auto& page = set.slots[slot];
        // A page's home depends on the mask, so each page is placed anew; the old table is freed
        // only afterwards.
        if (page.number != 0) grown.slots[SlotOf(grown, page.number)] = page;
    }
    std::free(set.slots);
    set = grown;
    return true;
}

bool Empty(const NodePage& page) {
    for (auto word : page.bits) {
        if (word != 0) return false;
    }
    return true;
}

// Frees the slot of a page without nodes; each page behind it that may not stand before its
// home moves into the gap.
void FreeSlot(NodePages& set, std::size_t hole) {
    for (auto slot = (hole + 1) & set.mask; set.slots[slot].number != 0;
         slot = (slot + 1) & set.mask) {
        auto home = Home(set, set.slots[slot].number);
        // Moves the page when its home is no nearer than the gap, counting back around the table.
        // With mask 15 and the gap at 15, a page in slot 1 with home 14 moves (3 >= 2); one with
        // home 0 stays (1 < 2), since probes for it start behind the gap.
        if (((slot - home) & set.mask) >= ((slot - hole) & set.mask)) {
            set.slots[hole] = set.slots[slot];
            hole = slot;
        }
    }
    set.slots[hole] = {};
    --set.pages;
}

}  // namespace

std::size_t PageHome(std::uintptr_t page, std::size_t mask) {
    return static_cast<std::size_t>(AddressHash(reinterpret_cast<const void*>(page << 4))) & mask;
}

const NodePage* FindPage(const NodePages& set, std::uintptr_t number) {
    if (set.slots == nullptr) return nullptr;
    const auto& page = set.slots[SlotOf(set, number)];
    return page.number == number ? &page : nullptr;
}

bool Contains(const NodePages& set, const void* address) {
    if (reinterpret_cast<std::uintptr_t>(address) % kNodeGrain != 0) return false;
    auto place = PlaceOf(address);
    const auto* page = FindPage(set, place.page);
    return page != nullptr && (page->bits[place.word] & place.bit) != 0;
}

bool Insert(NodePages& set, const void* address) {
    auto place = PlaceOf(address);
    if (set.slots == nullptr || set.slots[SlotOf(set, place.page)].number != place.page) {
        // Only a new page can make the table grow: with 16 slots the thirteenth does (52 > 48),
        // and with none the first.
        if (4 * (set.pages + 1) > 3 * SlotCount(set) && !Grow(set)) return false;
    }
    auto& page = set.slots[SlotOf(set, place.page)];
    if (page.number == 0) {
        page.number = place.page;
        ++set.pages;
    }
    if ((page.bits[place.word] & place.bit) == 0) ++set.count;
    page.bits[place.word] |= place.bit;
    return true;
}

bool Erase(NodePages& set, const void* address) {
    if (!Contains(set, address)) return false;
    auto place = PlaceOf(address);
    auto slot = SlotOf(set, place.page);
    set.slots[slot].bits[place.word] &= ~place.bit;
    --set.count;
    if (Empty(set.slots[slot])) FreeSlot(set, slot);
    return true;
}

void Clear(NodePages& set) {
    std::free(set.slots);
    set = {};
}
