#include "list_notes.hpp"

#include "live_nodes.hpp"

ListNotes* theListNotes = nullptr;

namespace {

constexpr const char* kFirstHandleName = "theList";
constexpr const char* kOtherHandleName = "senarai";  // and the handle's number in the order
constexpr std::size_t kLongestName = 24;

// Forgets the marks of the last step, before a new step sets its own.
void NewStep(ListNotes& notes, ListStep step) {
    notes.step = step;
    notes.added = notes.anchor = notes.fresh = nullptr;
    notes.takenOff.reset();
    ++notes.marks;
}

// The picture's texts are plain ASCII, short enough for the panel.
std::string Printable(std::string_view name) {
    std::string printable(name.substr(0, kLongestName));
    for (auto& c : printable) {
        if (c < ' ' || c > '~') c = '?';
    }
    return printable;
}

NamedHandle& HandleOf(ListNotes& notes, const List& list) {
    NoteHandle(notes, list);
    for (auto& named : notes.handles) {
        if (named.handle == &list) return named;
    }
    return notes.handles.back();  // not reached: NoteHandle has just added it
}

}  // namespace

void ResetNotes(ListNotes& notes) {
    Clear(notes.handleSet);
    notes = {};
}

void NoteHandle(ListNotes& notes, const List& list) {
    notes.stale = true;
    if (notes.lastHandle == &list) return;
    if (!Contains(notes.handleSet, &list)) {
        if (!Insert(notes.handleSet, &list)) return;  // no storage: the handle stays unknown
        notes.handles.push_back({&list, ""});
        ++notes.marks;
    }
    notes.lastHandle = &list;
}

void NoteName(ListNotes& notes, const List& list, std::string_view name) {
    HandleOf(notes, list).name = Printable(name);
    ++notes.marks;
}

void NoteAllocated(ListNotes& notes, const ListNode* node) {
    notes.stale = true;
    ++notes.allocated;
    notes.fresh = node;
    notes.recent[notes.recentCount++ % kRecentAllocations] = node;
    ++notes.marks;
}

void NoteReleased(ListNotes& notes, const ListNode* node) {
    notes.stale = true;
    ++notes.released;
    ++notes.marks;
    if (notes.takenOff && notes.takenOff->node == node && !notes.takenOff->released)
        notes.takenOff = TakenOffNode{node, node->info, true};
    // The storage may come back as another node: no mark may stay on it.
    if (node == notes.added || node == notes.anchor) notes.added = notes.anchor = nullptr;
    if (node == notes.fresh) notes.fresh = nullptr;
}

void NoteEmptied(ListNotes& notes, const List& list) {
    NoteHandle(notes, list);
    NewStep(notes, ListStep::none);
}

void NoteAppended(ListNotes& notes, const List& list, const ListNode* node) {
    NoteHandle(notes, list);
    NewStep(notes, ListStep::appended);
    notes.added = node;
}

void NoteRemoved(ListNotes& notes, const List& list, const ListNode* node) {
    NoteHandle(notes, list);
    NewStep(notes, ListStep::removed);
    notes.takenOff = TakenOffNode{node, node->info, false};
}

void NoteInserted(ListNotes& notes, const ListNode* node, const ListNode* after) {
    notes.stale = true;
    NewStep(notes, ListStep::inserted);
    notes.added = node;
    notes.anchor = after;
}

std::string HandleName(const ListNotes& notes, std::size_t index) {
    if (index < notes.handles.size() && !notes.handles[index].name.empty())
        return notes.handles[index].name;
    return index == 0 ? kFirstHandleName : kOtherHandleName + std::to_string(index + 1);
}
