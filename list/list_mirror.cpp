// The mirror of the watched list, kept from the list operations' reports.
#include "list_view.hpp"

namespace {

bool Watched(ListView& view, const List& list) {
    if (view.handle == nullptr) view.handle = &list;
    return view.handle == &list;
}

// Forgets the marks of the last step, before a new step sets its own.
void NewStep(ListView& view, ListStep step) {
    view.step = step;
    view.added = nullptr;
    view.anchor = nullptr;
    view.addedPosition = 0;
    view.loose.reset();
    ++view.version;
}

// Takes a node out of the mirror, wherever it stands.
void Unlink(ListView& view, const ListNode* node) {
    auto found = view.linked.find(node);
    if (found == view.linked.end()) return;
    auto [info, next, previous] = found->second;
    (previous != nullptr ? view.linked[previous].next : view.first) = next;
    (next != nullptr ? view.linked[next].previous : view.last) = previous;
    view.linked.erase(found);
    --view.count;
}

// The position of a node of the mirror, found by walking back to the first: as far as the
// program itself walked to reach it.
std::size_t PositionOf(const ListView& view, const ListNode* node) {
    std::size_t position = 1;
    for (auto* at = view.linked.at(node).previous; at != nullptr; at = view.linked.at(at).previous)
        ++position;
    return position;
}

}  // namespace

void NoteAllocated(ListView& view) {
    ++view.allocated;
    ++view.version;
}

void NoteReleased(ListView& view, const ListNode* node) {
    ++view.released;
    ++view.version;
    if (view.loose && view.loose->node == node) view.loose->released = true;
    if (!view.linked.contains(node)) return;
    // A node released while linked: the dialogues do so from the front, once the handle has
    // moved on past it.
    if (node == view.added || node == view.anchor) NewStep(view, ListStep::none);
    Unlink(view, node);
}

void NoteEmptied(ListView& view, const List& list) {
    if (!Watched(view, list)) return;
    NewStep(view, ListStep::none);
    // Nodes still linked are cut off from the handle: they stay allocated, unreachable.
    view.linked.clear();
    view.first = view.last = nullptr;
    view.count = 0;
}

void NoteAppended(ListView& view, const List& list, const ListNode* node) {
    if (!Watched(view, list) || view.linked.contains(node)) return;
    NewStep(view, ListStep::appended);
    view.linked[node] = {node->info, nullptr, view.last};
    (view.last != nullptr ? view.linked[view.last].next : view.first) = node;
    view.last = node;
    ++view.count;
    view.added = node;
    view.addedPosition = view.count;
}

void NoteRemoved(ListView& view, const List& list, const ListNode* node) {
    if (!Watched(view, list) || !view.linked.contains(node)) return;
    NewStep(view, ListStep::removed);
    view.loose = LooseNode{node, view.linked[node].info, false};
    Unlink(view, node);
}

void NoteInserted(ListView& view, const ListNode* node, const ListNode* after) {
    if (!view.linked.contains(after) || view.linked.contains(node)) return;
    NewStep(view, ListStep::inserted);
    auto following = view.linked[after].next;
    view.linked[node] = {node->info, following, after};
    view.linked[after].next = node;
    (following != nullptr ? view.linked[following].previous : view.last) = node;
    ++view.count;
    view.added = node;
    view.anchor = after;
    view.addedPosition = PositionOf(view, after) + 1;
}

std::size_t UnreachableNodes(const ListView& view) {
    return view.allocated - view.released - view.count;
}
