/*
 * Keeps the set's bits, its count and its table of pages in step: a page enters with its first
 * address and leaves with its last.
 */
#include "node_pages.hpp"

namespace {

bool Empty(const NodePage& page) {
    for (auto word : page.bits) {
        if (word != 0) return false;
    }
    return true;
}

}  // namespace

bool Contains(const NodePages& set, const void* address) {
    // Without this, PlaceOf would round an address inside a slot down to that slot's bit: with
    // 16-byte nodes, 4104 would pass for 4096.
    if (reinterpret_cast<std::uintptr_t>(address) % kNodeGrain != 0) return false;
    auto place = PlaceOf(address);
    const auto* page = FindPage(set, place.page);
    return page != nullptr && (page->bits[place.word] & place.bit) != 0;
}

bool Insert(NodePages& set, const void* address) {
    auto place = PlaceOf(address);
    auto* page = Insert(set.pages, place.page);
    if (page == nullptr) return false;
    if ((page->bits[place.word] & place.bit) == 0) ++set.count;
    page->bits[place.word] |= place.bit;
    return true;
}

bool Erase(NodePages& set, const void* address) {
    if (reinterpret_cast<std::uintptr_t>(address) % kNodeGrain != 0) return false;
    auto place = PlaceOf(address);
    auto* page = Find(set.pages, place.page);
    if (page == nullptr || (page->bits[place.word] & place.bit) == 0) return false;
    page->bits[place.word] &= ~place.bit;
    --set.count;
    // An emptied page must go, since the table holds only pages with a node.
    if (Empty(*page)) Erase(set.pages, *page);
    return true;
}
