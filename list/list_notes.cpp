#include "list_notes.hpp"

#include <algorithm>
#include <type_traits>

#include "live_nodes.hpp"

ListNotes* theListNotes = nullptr;

static_assert(sizeof(List) == sizeof(ListNode*) && std::is_standard_layout_v<List>,
              "a List is laid out as its one link");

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

// The names the program gave while no picture was drawn (before StartConsole), in the order it
// gave them, for the next run's picture. Never destroyed: a run that ends through the process's
// exit draws after static destructors have run.
std::vector<NamedHandle>& PendingNames() {
    static auto& names = *new std::vector<NamedHandle>;
    return names;
}

void Rename(ListNotes& notes, const List& list, const std::string& name) {
    NoteHandle(notes, list);
    for (auto& named : notes.handles) {
        if (named.handle == &list) named.name = name;
    }
    ++notes.marks;
}

}  // namespace

void ResetNotes(ListNotes& notes) {
    Clear(notes.handleSet);
    notes = {};
    for (const auto& named : PendingNames()) Rename(notes, *named.handle, named.name);
    PendingNames().clear();
    notes.lastHandle = nullptr;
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

void NoteName(const List& list, std::string_view name) {
    auto printable = Printable(name);
    if (auto* notes = theListNotes) {
        Rename(*notes, list, printable);
        return;
    }
    auto& names = PendingNames();
    auto given = std::find_if(names.begin(), names.end(),
                              [&](const NamedHandle& named) { return named.handle == &list; });
    if (given == names.end()) {
        names.push_back({&list, printable});
    } else {
        given->name = printable;
    }
}

const List& HandleOfLink(ListNode* const& head) {
    return *reinterpret_cast<const List*>(&head);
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
