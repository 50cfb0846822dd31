// The view of a program's list as it runs: a mirror of the watched list's links kept from the
// list operations' reports, the marks of the last step and the figures, and the picture of the
// part of the list around the last change. The picture walks the mirror only as far as it
// shows boxes; the counts of what it leaves out come from the figures the mirror keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include <senarai/list.hpp>
#include "side_picture.hpp"

// One node of the watched list as the mirror knows it; the mirror links both ways, so that the
// picture can walk back from the last change.
struct MirrorNode {
    std::int16_t info = 0;
    const ListNode* next = nullptr;
    const ListNode* previous = nullptr;
};

enum class ListStep : unsigned char { none, appended, inserted, removed };

// A node the last step took off the list.
struct LooseNode {
    const ListNode* node = nullptr;
    std::int16_t info = 0;
    bool released = false;
};

struct ListView {
    const List* handle = nullptr;  // the list watched: the first one a step changed
    std::unordered_map<const ListNode*, MirrorNode> linked;  // the watched list's nodes
    const ListNode* first = nullptr;
    const ListNode* last = nullptr;
    std::size_t count = 0;  // nodes in the watched list
    std::size_t allocated = 0;
    std::size_t released = 0;
    ListStep step = ListStep::none;    // what the last step did
    const ListNode* added = nullptr;   // the node it appended or inserted
    const ListNode* anchor = nullptr;  // the node the inserted one went behind
    std::size_t addedPosition = 0;     // the position of `added`, counted from 1
    std::optional<LooseNode> loose;
    std::uint64_t version = 0;  // grows with every report
};

void NoteAllocated(ListView& view);
void NoteReleased(ListView& view, const ListNode* node);
void NoteEmptied(ListView& view, const List& list);
void NoteAppended(ListView& view, const List& list, const ListNode* node);
void NoteRemoved(ListView& view, const List& list, const ListNode* node);
void NoteInserted(ListView& view, const ListNode* node, const ListNode* after);

// Nodes allocated and not released that the handle does not reach.
std::size_t UnreachableNodes(const ListView& view);

// The picture of the view with at most `boxes` boxes: the part of the list around the last
// change (the end of the list when the last step removed a node or none was made).
console::ChainPicture PictureOf(const ListView& view, std::size_t boxes);

// The view that follows this program's run: attached to the list operations whenever the run's
// front end draws its picture.
const ListView& TheListView();
