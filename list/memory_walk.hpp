// The lists as they stand in memory: from each remembered handle, the live nodes its links
// reach, in order, and how its chain ends. A link is followed only into a live node, a node met
// again in the same chain ends it as a cycle, and the whole walk takes at most a fixed number of
// steps, so that it stays short however long the lists and whatever their links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "list_notes.hpp"

// A walk of up to this many steps takes about a millisecond on a list of 1,000,000 nodes.
inline constexpr std::size_t kWalkSteps = 1 << 16;
// The unreachable nodes a walk names, the most recently allocated first.
inline constexpr std::size_t kUnreachableNamed = 8;
// The live nodes are looked through for unreachable ones only up to this many slots.
inline constexpr std::size_t kUnreachableSearchSlots = std::size_t{1} << 18;

enum class ChainEnd : unsigned char {
    null,    // the last node's link is null
    cycle,   // the last node links back to a node of the same chain
    broken,  // a link to memory that is no live node, or a handle that cannot be read
    cut,     // the walk stopped here: the chain goes on
};

struct WalkedChain {
    std::vector<const ListNode*> nodes;  // in chain order
    ChainEnd end = ChainEnd::null;
    std::size_t cycleTo = 0;  // for a cycle: the position, from 1, that the last link goes to
};

struct MemoryWalk {
    std::vector<WalkedChain> chains;  // one for each of the notes' handles
    std::size_t reachable = 0;        // the distinct live nodes walked
    bool complete = true;             // no chain was cut
    std::size_t live = 0;             // the live nodes when the walk was made
    // Live nodes that no chain reaches, when the walk was complete and the live nodes could be
    // looked through; at most kUnreachableNamed, the most recently allocated first.
    std::vector<const ListNode*> unreachable;
    const ListNode* focus = nullptr;  // the node the picture centres on, when a chain holds it
    std::size_t focusChain = 0;
    std::size_t focusPosition = 0;  // from 1; 0 when no chain walked holds the focus
    bool takenOffReached = false;   // a chain holds the node the last step took off
    // Of everything above and the values of the nodes walked: two walks that differ in
    // anything the picture shows differ here, all but certainly.
    std::uint64_t fingerprint = 0;
};

// Walks from every handle of `notes`, at most `steps` steps in all. The picture centres on the
// node that the last step added, or else on the node allocated since it.
MemoryWalk WalkMemory(const ListNotes& notes, std::size_t steps = kWalkSteps);
