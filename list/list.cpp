#include <cstdlib>

#include <senarai/console.hpp>
#include <senarai/list.hpp>
#include "list_watcher.hpp"

ListWatcher* theListWatcher = nullptr;

namespace {
// Every program that uses a list operation links this file: its list is offered as the picture
// beside the window from the first run on, before main starts it.
[[maybe_unused]] const bool listPictureOffered = (OfferListPicture(), true);
}  // namespace

void CreateEmpty(List& list) {
    list.first = nullptr;
    if (auto* watcher = theListWatcher) watcher->Emptied(list);
}

// Each node is a heap block of its own, asked for directly, so that a failure is this call
// site's to report.
void AllocateNode(ListNode*& node, CallSite site) {
    node = static_cast<ListNode*>(std::malloc(sizeof(ListNode)));
    if (node == nullptr) StopWithError(kErrorHeapExhausted, site);
    if (auto* watcher = theListWatcher) watcher->Allocated();
}

void ReleaseNode(ListNode* node) {
    if (auto* watcher = theListWatcher) watcher->Released(node);
    std::free(node);
}

ListNode* First(List list) {
    return list.first;
}

std::int16_t Info(const ListNode* node) {
    return node->info;
}

ListNode* Next(const ListNode* node) {
    return node->next;
}

bool IsEmpty(List list) {
    return list.first == nullptr;
}

std::size_t CountNodes(List list) {
    std::size_t count = 0;
    for (auto* node = list.first; node != nullptr; node = node->next) ++count;
    return count;
}

void AppendLast(List& list, ListNode* node) {
    if (list.first == nullptr) {
        list.first = node;
    } else {
        auto* last = list.first;
        while (last->next != nullptr) last = last->next;
        last->next = node;
    }
    if (auto* watcher = theListWatcher) watcher->Appended(list, node);
}

void RemoveLast(List& list, ListNode*& removed) {
    WriteText("MENGHAPUS EKOR");
    EndLine();
    ListNode* previous = nullptr;
    auto* current = list.first;
    while (current->next != nullptr) {
        previous = current;
        current = current->next;
    }
    removed = current;
    if (previous == nullptr) {
        list.first = nullptr;
    } else {
        previous->next = nullptr;
    }
    if (auto* watcher = theListWatcher) watcher->Removed(list, removed);
}

void InsertAfter(ListNode* node, ListNode* after) {
    node->next = after->next;
    after->next = node;
    if (auto* watcher = theListWatcher) watcher->Inserted(node, after);
}
