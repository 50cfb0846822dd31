// The makings of the picture at one step of a run, as the record keeps them: what PictureOf takes
// from the notes and from a walk of memory, with the nodes by their numbers (node_numbers.hpp) and
// the value each held then; and the picture made from them again, as it was then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "list_notes.hpp"
#include "memory_walk.hpp"
#include "node_numbers.hpp"
#include "quiet_array.hpp"
#include "side_picture.hpp"

using console::QuietArray;

// A value the record never saw.
inline constexpr std::int32_t kUnknownValue = INT32_MIN;
inline constexpr std::size_t kNameRoom = 24;  // as NameList keeps a name

struct ChainHeader {
    std::size_t start = 0;  // its first node's place among the state's chain nodes
    std::size_t length = 0;
    std::size_t cycleTo = 0;
    ChainEnd end = ChainEnd::null;
};

struct ChainName {
    std::size_t handle = 0;  // its place among the notes' handles
    std::uint8_t length = 0;
    char text[kNameRoom] = {};
};

// The plain fields of the state: what the notes say, and the walk's figures.
struct PictureScalars {
    ListStep step = ListStep::none;
    std::uint32_t added = 0;  // node numbers, 0 for none
    std::uint32_t anchor = 0;
    bool takenOff = false;
    bool takenOffReleased = false;
    bool takenOffLive = false;  // still a live node, while not released
    std::uint32_t takenOffNode = 0;
    std::int16_t takenOffInfo = 0;
    std::size_t allocated = 0;
    std::size_t released = 0;
    std::size_t reachable = 0;
    std::size_t live = 0;
    bool complete = true;
    std::size_t focusChain = 0;
    std::size_t focusPosition = 0;
    bool takenOffReached = false;
    std::uint8_t unreachableCount = 0;
    std::uint32_t unreachable[kUnreachableNamed] = {};

    bool operator==(const PictureScalars&) const = default;
};

struct PictureState {
    PictureScalars scalars;
    QuietArray<ChainName> names;     // the handles NameList named, in the handles' order
    QuietArray<ChainHeader> chains;  // one for each handle, its nodes one after the other
    QuietArray<std::uint32_t> chainNodes;
    // Each node's value by its number, as last seen; kUnknownValue where none was.
    QuietArray<std::int32_t> values;
};

// A node's value as a walk saw it.
struct SeenValue {
    std::uint32_t node;
    std::int32_t value;
};

// Takes the makings from `notes` and `walk` into `state` (its values left as they are), and the
// values of the nodes it names into `seen`; false when no storage could be had.
bool Capture(PictureState& state, QuietArray<SeenValue>& seen, const ListNotes& notes,
             const MemoryWalk& walk, NodeNumbers& numbers);

// Takes only what the notes say into `state`: the last step's marks, the figures, the names.
bool CaptureNotes(PictureState& state, QuietArray<SeenValue>& seen, const ListNotes& notes,
                  NodeNumbers& numbers);

// Makes `state` a copy of `other`; false when no storage could be had.
bool CopyState(PictureState& state, const PictureState& other);

// Forgets everything, as at a run's start, and gives the storage back.
void ResetState(PictureState& state);

// The node numbers of chain `chain`.
inline const std::uint32_t* ChainNodesOf(const PictureState& state, std::size_t chain) {
    return state.chainNodes.data() + state.chains[chain].start;
}

// Sets a node's value, the values growing to hold its number; false without storage.
bool SetValue(PictureState& state, std::uint32_t node, std::int32_t value);

// The picture the state stands for, as PictureOf made it then. `arena` holds stand-ins for the
// nodes, kept from one picture to the next.
console::ChainPicture PictureOfState(const PictureState& state, std::size_t boxes,
                                     std::vector<ListNode>& arena);
