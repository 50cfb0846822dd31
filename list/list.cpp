#include <cstring>
#include <string>

#include <senarai/console.hpp>
#include <senarai/list.hpp>
#include "list_notes.hpp"
#include "list_recorder.hpp"
#include "live_nodes.hpp"
#include "untouchable_link.hpp"

NodePool theNodePool;
NodePages theLiveNodes;
ReleasedNodes theReleasedNodes;

namespace {

void GiveBackToThePool(void* slot) {
    GiveBackSlot(theNodePool, slot);
}

// At the process's end the kept storage goes back, so that what the program itself never gave
// back is all that a leak checker finds in use.
struct ReleasedGivenBackAtExit {
    ~ReleasedGivenBackAtExit() { GiveAllBack(theReleasedNodes, GiveBackToThePool); }
} releasedGivenBackAtExit;

// Every program that uses a list operation links this file: its list is offered as the picture
// beside the window from the first run on, before main starts it.
[[maybe_unused]] const bool listPictureOffered = (OfferListPicture(), OfferListRecorder(), true);

constexpr const char* kReleasedNodeUsed = "simpul yang sudah dilepas dipakai";
constexpr const char* kReleasedTwice = "simpul dilepas dua kali";
constexpr const char* kNoNode = "yang dilepas bukan simpul dari AllocateNode";
// What a released node holds while it is kept: a value that stands out, and a link into storage
// that nothing may touch, so that following it ends the program with the cause named.
constexpr std::int16_t kReleasedInfo = -8531;  // 0xDEAD
constexpr unsigned char kReleasedFill = 0xDD;
// A write through a dangling pointer goes, nearly always, to a node released shortly before:
// the newest few are looked at by every operation that knows its call site.
constexpr std::size_t kWritesLookedFor = 8;

// The link every released node holds; null until the first release, so that no node holds it.
const ListNode* releasedLink = nullptr;

const ListNode& ReleasedImage() {
    static const ListNode image = [] {
        ListNode filled;
        std::memset(static_cast<void*>(&filled), kReleasedFill, sizeof filled);
        filled.info = kReleasedInfo;
        filled.next =
            static_cast<ListNode*>(const_cast<void*>(console::UntouchableLink(kReleasedNodeUsed)));
        releasedLink = filled.next;
        return filled;
    }();
    return image;
}

bool StillFilled(const void* storage) {
    return std::memcmp(storage, &ReleasedImage(), sizeof(ListNode)) == 0;
}

std::string_view BaseName(std::string_view file) {
    if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    return file;
}

// A released node written to since: the report names where it was released, and the place
// where the write was seen.
[[noreturn]] void ReportWriteInto(const KeptRelease& kept, CallSite site) {
    static std::string cause;
    cause = "simpul yang dilepas di " + std::string(BaseName(kept.site.file)) + ":" +
            std::to_string(kept.site.line) + " diubah sesudahnya";
    StopWithError(kErrorMemoryAccess, site, cause);
}

void LookForWritesIntoReleased(CallSite site) {
    if (theReleasedNodes.kept.count == 0) [[likely]]
        return;
    ForNewest(theReleasedNodes, kWritesLookedFor, [&](const KeptRelease& kept) {
        if (!StillFilled(kept.storage)) ReportWriteInto(kept, site);
    });
}

// A node given to an operation is never one that was released. Its link tells at the cost of a
// comparison, since every released node keeps its fill until it is written to; the set of kept
// nodes confirms it.
void RefuseReleased(const ListNode* node, CallSite site) {
    if (node->next == releasedLink && releasedLink != nullptr) [[unlikely]] {
        if (IsReleasedNode(node)) StopWithError(kErrorMemoryAccess, site, kReleasedNodeUsed);
    }
}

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

// Each node is a slot of the pool, asked for directly, so that a failure is this call site's to
// report.
void AllocateNode(ListNode*& node, CallSite site) {
    LookForWritesIntoReleased(site);
    if (auto* recorder = theListRecorder) BeforeListOperation(*recorder);
    node = static_cast<ListNode*>(TakeSlot(theNodePool));
    if (node == nullptr) StopWithError(kErrorHeapExhausted, site);
    if (!Insert(theLiveNodes, node)) {
        GiveBackToThePool(node);
        StopWithError(kErrorHeapExhausted, site);
    }
    if (auto* notes = theListNotes) NoteAllocated(*notes, node);
    if (auto* recorder = theListRecorder) RecordAllocated(*recorder, node);
}

// The storage is filled and kept apart; what leaves the quarantine goes back to the pool, once
// it is seen that nothing wrote to it.
void ReleaseNode(ListNode* node, CallSite site) {
    if (node == nullptr) return;
    LookForWritesIntoReleased(site);
    if (auto* recorder = theListRecorder) BeforeListOperation(*recorder);
    if (!Erase(theLiveNodes, node))
        StopWithError(kErrorInvalidPointer, site, IsReleasedNode(node) ? kReleasedTwice : kNoNode);
    if (auto* notes = theListNotes) NoteReleased(*notes, node);
    if (auto* recorder = theListRecorder) RecordReleased(*recorder, node);
    std::memcpy(static_cast<void*>(node), &ReleasedImage(), sizeof *node);
    auto leaving = Keep(theReleasedNodes, node, site);
    if (leaving.storage == nullptr) return;
    if (leaving.storage != node && !StillFilled(leaving.storage)) ReportWriteInto(leaving, site);
    GiveBackToThePool(leaving.storage);
}

ListNode* First(const List& list) {
    NoteRead(list);
    return list.first;
}

std::int16_t Info(const ListNode* node, CallSite site) {
    NoteRead();
    RefuseReleased(node, site);
    return node->info;
}

ListNode* Next(const ListNode* node, CallSite site) {
    NoteRead();
    RefuseReleased(node, site);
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

void AppendLast(List& list, ListNode* node, CallSite site) {
    RefuseReleased(node, site);
    LookForWritesIntoReleased(site);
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

void InsertAfter(ListNode* node, ListNode* after, CallSite site) {
    RefuseReleased(node, site);
    RefuseReleased(after, site);
    LookForWritesIntoReleased(site);
    if (auto* recorder = theListRecorder) BeforeListOperation(*recorder);
    node->next = after->next;
    after->next = node;
    if (auto* notes = theListNotes) NoteInserted(*notes, node, after);
    if (auto* recorder = theListRecorder) RecordInserted(*recorder, node, after);
}

void NameList(const List& list, std::string_view name) {
    NoteName(list, name);
}

void NameList(ListNode*& head, std::string_view name) {
    NoteName(HandleOfLink(head), name);
}
