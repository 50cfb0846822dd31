// What the list operations note for the picture beside the window while a front end draws it:
// the handles the program gave them, the marks of the last step, the figures, and that memory
// may have changed. With no picture drawn nothing is noted, and an operation pays one load and
// one test for it. Each note is O(1): the picture itself is taken from memory, later.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <senarai/list.hpp>
#include "address_set.hpp"

struct NamedHandle {
    const List* handle = nullptr;
    std::string name;  // empty: the name the handle's place in the order gives it
};

enum class ListStep : unsigned char { none, appended, inserted, removed };

// The node that RemoveLast took off last, while no step has come since.
struct TakenOffNode {
    const ListNode* node = nullptr;
    std::int16_t info = 0;  // its value when it was released
    bool released = false;
};

// The allocations the notes keep, so that the picture can name the unreachable nodes that came
// last without a number in every node.
inline constexpr std::size_t kRecentAllocations = 64;

struct ListNotes {
    std::vector<NamedHandle> handles;  // in the order the program first gave them
    AddressSet handleSet;              // the same handles, for a look-up in O(1)
    const List* lastHandle = nullptr;  // the one given last, which most operations give again
    std::size_t allocated = 0;
    std::size_t released = 0;
    ListStep step = ListStep::none;
    const ListNode* added = nullptr;   // the node the last step appended or inserted
    const ListNode* anchor = nullptr;  // the node the inserted one went behind
    const ListNode* fresh = nullptr;   // the node allocated last, when no step came since
    std::optional<TakenOffNode> takenOff;
    // The nodes allocated last: the newest at recent[(recentCount - 1) % kRecentAllocations].
    std::array<const ListNode*, kRecentAllocations> recent{};
    std::uint64_t recentCount = 0;
    std::uint64_t marks = 0;  // grows whenever any of the above changes
    // Memory may have changed since the picture was last taken: every operation says so, since
    // the program may have changed links and values before it, without an operation.
    bool stale = true;
};

// The notes the operations write, or null when no picture is drawn. A plain global, so that
// the operations pay one load and one test for it.
extern ListNotes* theListNotes;

// Forgets every note, at the start of a run, and takes the names given before it.
void ResetNotes(ListNotes& notes);

void NoteHandle(ListNotes& notes, const List& list);
// Noted at once while a picture is drawn; before StartConsole, kept for the next run's picture,
// which draws the handle by its name from its start.
void NoteName(const List& list, std::string_view name);

// A link the program keeps as a list's head, as a handle: a List is laid out as its one link.
const List& HandleOfLink(ListNode* const& head);
void NoteAllocated(ListNotes& notes, const ListNode* node);
// Before the storage goes back, while the node can still be read.
void NoteReleased(ListNotes& notes, const ListNode* node);
void NoteEmptied(ListNotes& notes, const List& list);
void NoteAppended(ListNotes& notes, const List& list, const ListNode* node);
void NoteRemoved(ListNotes& notes, const List& list, const ListNode* node);
void NoteInserted(ListNotes& notes, const ListNode* node, const ListNode* after);

// The name the picture gives the handle at `index` of the notes' handles.
std::string HandleName(const ListNotes& notes, std::size_t index);

// The notes the picture is taken from, which a run's record takes its pictures from too.
ListNotes& PictureNotes();

// Offers the picture taken from these notes and from memory to the front end of every console
// run from now on; the notes are then kept in every run whose front end draws the picture.
void OfferListPicture();
