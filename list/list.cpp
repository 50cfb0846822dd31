#include <cstdlib>

#include <senarai/console.hpp>
#include <senarai/list.hpp>
#include "list_notes.hpp"
#include "list_recorder.hpp"
#include "live_nodes.hpp"

NodePages theLiveNodes;

namespace {

// Every program that uses a list operation links this file: its list is offered as the picture
// beside the window from the first run on, before main starts it.
[[maybe_unused]] const bool listPictureOffered = (OfferListPicture(), OfferListRecorder(), true);

// For the operations that only read: memory may have changed before them all the same.
void NoteRead(const List& list) {
    if (auto* notes = theListNotes) NoteHandle(*notes, list);
}

void NoteRead() {
    if (auto* notes = theListNotes) notes->stale = true;
}

}  // namespace

void CreateEmpty(List& list) {
    if (auto* recorder = theListRecorder) BeforeListOperation(*recorder);
    list.first = nullptr;
    if (auto* notes = theListNotes) NoteEmptied(*notes, list);
    if (auto* recorder = theListRecorder) RecordEmptied(*recorder, list);
}

// Each node is a heap block of its own, asked for directly, so that a failure is this call
// site's to report.
void AllocateNode(ListNode*& node, CallSite site) {
    if (auto* recorder = theListRecorder) BeforeListOperation(*recorder);
    node = static_cast<ListNode*>(std::malloc(sizeof(ListNode)));
    if (node == nullptr) StopWithError(kErrorHeapExhausted, site);
    if (!Insert(theLiveNodes, node)) {
        std::free(node);
        StopWithError(kErrorHeapExhausted, site);
    }
    if (auto* notes = theListNotes) NoteAllocated(*notes, node);
    if (auto* recorder = theListRecorder) RecordAllocated(*recorder, node);
}

void ReleaseNode(ListNode* node, CallSite site) {
    if (node == nullptr) return;
    if (auto* recorder = theListRecorder) BeforeListOperation(*recorder);
    if (!Erase(theLiveNodes, node)) StopWithError(kErrorInvalidPointer, site);
    if (auto* notes = theListNotes) NoteReleased(*notes, node);
    if (auto* recorder = theListRecorder) RecordReleased(*recorder, node);
    std::free(node);
}

ListNode* First(const List& list) {
    NoteRead(list);
    return list.first;
}

std::int16_t Info(const ListNode* node) {
    NoteRead();
    return node->info;
}

ListNode* Next(const ListNode* node) {
    NoteRead();
    return node->next;
}

bool IsEmpty(const List& list) {
    NoteRead(list);
    return list.first == nullptr;
}

std::size_t CountNodes(const List& list) {
    NoteRead(list);
    std::size_t count = 0;
    for (auto* node = list.first; node != nullptr; node = node->next) ++count;
    return count;
}

void AppendLast(List& list, ListNode* node) {
    if (auto* recorder = theListRecorder) BeforeListOperation(*recorder);
    if (list.first == nullptr) {
        list.first = node;
    } else {
        auto* last = list.first;
        while (last->next != nullptr) last = last->next;
        last->next = node;
    }
    if (auto* notes = theListNotes) NoteAppended(*notes, list, node);
    if (auto* recorder = theListRecorder) RecordAppended(*recorder, list, node);
}

void RemoveLast(List& list, ListNode*& removed) {
    WriteText("MENGHAPUS EKOR");
    EndLine();
    if (auto* recorder = theListRecorder) BeforeListOperation(*recorder);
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
    if (auto* notes = theListNotes) NoteRemoved(*notes, list, removed);
    if (auto* recorder = theListRecorder) RecordRemoved(*recorder, list, removed);
}

void InsertAfter(ListNode* node, ListNode* after) {
    if (auto* recorder = theListRecorder) BeforeListOperation(*recorder);
    node->next = after->next;
    after->next = node;
    if (auto* notes = theListNotes) NoteInserted(*notes, node, after);
    if (auto* recorder = theListRecorder) RecordInserted(*recorder, node, after);
}

void NameList(const List& list, std::string_view name) {
    if (auto* notes = theListNotes) NoteName(*notes, list, name);
}
