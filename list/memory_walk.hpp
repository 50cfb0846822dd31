// The lists as they stand in memory: from each remembered handle, the live nodes its links
// reach, in order, and how its chain ends. A link is followed only into a live node, a node met
// again in the same chain ends it as a cycle, and the whole walk takes at most a fixed number of
// steps, so that it stays short however long the lists and whatever their links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "list_notes.hpp"
#include "node_pages.hpp"
#include "open_table.hpp"

// A walk of up to this many steps takes a millisecond or two on a list of 1,000,000 nodes
// (`bash scripts/bench panel`).
inline constexpr std::size_t kWalkSteps = 1 << 17;
// The unreachable nodes a walk names, the most recently allocated first.
inline constexpr std::size_t kUnreachableNamed = 8;
// The live nodes are looked through for unreachable ones only while there are at most this many.
inline constexpr std::size_t kUnreachableSearchNodes = std::size_t{1} << 17;

enum class ChainEnd : unsigned char {
    null,      // the last node's link is null
    cycle,     // the last node links back to a node of the same chain
    broken,    // a link to memory that is no live node, or a handle that cannot be read
    released,  // a link to a node that ReleaseNode took back, whose storage is still kept
    cut,       // the walk stopped here: the chain goes on
};

struct WalkedChain {
    std::vector<const ListNode*> nodes;  // in chain order
    ChainEnd end = ChainEnd::null;
    std::size_t cycleTo = 0;  // for a cycle: the position, from 1, that the last link goes to
};

// The marks of a walk, page by page as in the live nodes' set: a bit for each node the walk has
// met, and one for each node of the chain it walks now. Nodes lie close together, so a walk
// along a chain finds its marks close together too. The table is kept from one walk to the
// next, each page stamped with the walk that filled it, so that a walk neither clears nor
// allocates it again: it has room for every page of live nodes, and a page takes a slot only when
// the walk reaches it.
struct MarkPage {
    std::uintptr_t key = 0;  // the page's number, as PlaceOf gives it
    std::uint16_t stamp = 0;
    std::uint64_t met[kWordsPerPage] = {};
    std::uint64_t inChain[kWordsPerPage] = {};
};

// The table, its storage given back with the walk it belongs to.
struct WalkMarks {
    OpenTable<MarkPage> table;

    WalkMarks() = default;
    WalkMarks(WalkMarks&& other) noexcept : table(std::exchange(other.table, {})) {}
    WalkMarks& operator=(WalkMarks&& other) noexcept {
        std::swap(table, other.table);
        return *this;
    }
    ~WalkMarks() { Clear(table); }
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
    WalkMarks marks;  // the walk's own, kept for the next walk into the same record
};

// Walks from every handle of `notes`, at most `steps` steps in all, into `walk`, whose storage
// it takes again. The picture centres on the node that the last step added, or else on the
// node allocated since it.
void WalkMemory(const ListNotes& notes, MemoryWalk& walk, std::size_t steps = kWalkSteps);
MemoryWalk WalkMemory(const ListNotes& notes, std::size_t steps = kWalkSteps);
