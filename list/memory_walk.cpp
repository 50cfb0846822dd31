#include "memory_walk.hpp"

#include <algorithm>
#include <functional>
#include <new>
#include <optional>

#include "handle_reading.hpp"
#include "live_nodes.hpp"

namespace {

// A node's marks: its page's, and its bit there.
struct NodeMarks {
    MarkPage* page;
    std::size_t word;
    std::uint64_t bit;

    bool Met() const { return (page->met[word] & bit) != 0; }
    bool InChain() const { return (page->inChain[word] & bit) != 0; }
};

// Whether the walk has met `node`: never when it has not reached the node's page.
bool Met(const WalkMarks& marks, const ListNode* node) {
    auto place = PlaceOf(node);
    const auto* page = Find(marks.table, place.page);
    return page != nullptr && (page->met[place.word] & place.bit) != 0;
}

// The page a walk along a chain stands on: its live nodes and the walk's marks. Nodes allocated
// one after another share a page, so the walk looks pages up only as it steps onto another.
struct PageCursor {
    std::uintptr_t number = 0;  // no page has number 0
    const NodePage* live = nullptr;
    MarkPage* marks = nullptr;
};

// The marks of `node` when it is a live node.
std::optional<NodeMarks> LiveMarks(WalkMarks& marks, PageCursor& cursor, const ListNode* node) {
    if (reinterpret_cast<std::uintptr_t>(node) % kNodeGrain != 0) return std::nullopt;
    auto place = PlaceOf(node);
    if (place.page != cursor.number) {
        cursor.number = place.page;
        cursor.live = FindPage(theLiveNodes, place.page);
        cursor.marks = cursor.live == nullptr ? nullptr : Insert(marks.table, place.page);
        // A walk that cannot have its marks cannot go on, as when its chains cannot grow.
        if (cursor.live != nullptr && cursor.marks == nullptr) throw std::bad_alloc();
    }
    if (cursor.live == nullptr || (cursor.live->bits[place.word] & place.bit) == 0)
        return std::nullopt;
    return NodeMarks{cursor.marks, place.word, place.bit};
}

void Mix(std::uint64_t& fingerprint, std::uint64_t value) {
    fingerprint ^= value + 0x9E3779B97F4A7C15ull + (fingerprint << 6) + (fingerprint >> 2);
}

// A node's address and value as one number: addresses of the program's storage stay below 2^48
// on every platform it runs on, so the value above them leaves every pair its own number, and a
// walk mixes once a node, a step of its path that each step waits for.
void MixNode(std::uint64_t& fingerprint, const ListNode* node) {
    auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    auto value = static_cast<std::uint64_t>(static_cast<std::uint16_t>(node->info));
    Mix(fingerprint, address ^ (value << 48));
}

const ListNode* FocusOf(const ListNotes& notes) {
    if (IsLiveNode(notes.added)) return notes.added;
    if (IsLiveNode(notes.fresh)) return notes.fresh;
    return nullptr;
}

// The position, from 1, of a node of the chain.
std::size_t PositionOf(const WalkedChain& chain, const ListNode* node) {
    auto found = std::find(chain.nodes.begin(), chain.nodes.end(), node);
    return static_cast<std::size_t>(found - chain.nodes.begin()) + 1;
}

// Walks one chain from its handle with at most `steps` steps, into `chain`; a node of another
// chain is walked again, so that each chain is seen whole, but counted once.
ChainEnd WalkChainNodes(MemoryWalk& walk, const ListNotes& notes, const ListNode* node,
                        WalkedChain& chain, std::size_t& steps) {
    PageCursor cursor;
    for (; node != nullptr; node = node->next) {
        auto live = LiveMarks(walk.marks, cursor, node);
        if (!live) return IsReleasedNode(node) ? ChainEnd::released : ChainEnd::broken;
        auto marks = *live;
        if (marks.InChain()) {
            chain.cycleTo = PositionOf(chain, node);
            return ChainEnd::cycle;
        }
        if (steps == 0) return ChainEnd::cut;
        --steps;
        if (!marks.Met()) ++walk.reachable;
        marks.page->met[marks.word] |= marks.bit;
        marks.page->inChain[marks.word] |= marks.bit;
        chain.nodes.push_back(node);
        MixNode(walk.fingerprint, node);
        if (notes.takenOff && node == notes.takenOff->node) walk.takenOffReached = true;
        if (node == walk.focus && walk.focusPosition == 0) {
            walk.focusChain = walk.chains.size();
            walk.focusPosition = chain.nodes.size();
        }
    }
    return ChainEnd::null;
}

// Takes the marks of the chain just walked off its nodes, looking a page up only as the chain
// steps onto another.
void ClearChainMarks(const WalkMarks& marks, const WalkedChain& chain) {
    std::uintptr_t number = 0;  // no page has number 0
    MarkPage* page = nullptr;
    for (const auto* node : chain.nodes) {
        auto place = PlaceOf(node);
        if (place.page != number) {
            number = place.page;
            page = Find(marks.table, number);
        }
        page->inChain[place.word] &= ~place.bit;
    }
}

// The fingerprint takes in each node as the walk meets it, then the chain's length and end. The
// marks of the last chain are left: the next walk forgets them all at once.
void WalkChain(MemoryWalk& walk, const ListNotes& notes, std::size_t index, WalkedChain& chain,
               std::size_t& steps) {
    chain.nodes.clear();
    chain.cycleTo = 0;
    auto first = FirstLinkOf(notes.handles[index].handle);
    chain.end = first ? WalkChainNodes(walk, notes, *first, chain, steps) : ChainEnd::broken;
    Mix(walk.fingerprint, chain.nodes.size());
    Mix(walk.fingerprint, static_cast<std::uint64_t>(chain.end));
    Mix(walk.fingerprint, chain.cycleTo);
    if (index + 1 < notes.handles.size()) ClearChainMarks(walk.marks, chain);
}

// The live nodes that no chain reached, at most kUnreachableNamed of them: those among the last
// allocations first, the newest first, then the others from the highest address down.
std::vector<const ListNode*> UnreachableNodes(const WalkMarks& marks, const ListNotes& notes) {
    std::vector<const ListNode*> named;
    auto unreached = [&](const ListNode* node) {
        return IsLiveNode(node) && !Met(marks, node) &&
               std::find(named.begin(), named.end(), node) == named.end();
    };
    auto recent = std::min<std::uint64_t>(notes.recentCount, kRecentAllocations);
    for (std::uint64_t back = 1; back <= recent && named.size() < kUnreachableNamed; ++back) {
        const auto* node = notes.recent[(notes.recentCount - back) % kRecentAllocations];
        if (unreached(node)) named.push_back(node);
    }
    if (named.size() == kUnreachableNamed) return named;
    std::vector<const ListNode*> others;
    ForEachAddress(theLiveNodes, [&](const void* address) {
        auto* node = static_cast<const ListNode*>(address);
        if (unreached(node)) others.push_back(node);
    });
    auto wanted = std::min(others.size(), kUnreachableNamed - named.size());
    std::partial_sort(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(wanted),
                      others.end(), std::greater<>());
    named.insert(named.end(), others.begin(), others.begin() + static_cast<std::ptrdiff_t>(wanted));
    return named;
}

// What the chains left to the fingerprint: the nodes no chain reached and the counts.
void FinishFingerprint(MemoryWalk& walk) {
    auto& fingerprint = walk.fingerprint;
    for (const auto* node : walk.unreachable) MixNode(fingerprint, node);
    Mix(fingerprint, walk.live);
    Mix(fingerprint, walk.reachable);
    Mix(fingerprint, walk.focusPosition);
    Mix(fingerprint, walk.takenOffReached);
}

}  // namespace

void WalkMemory(const ListNotes& notes, MemoryWalk& walk, std::size_t steps) {
    auto marks = std::move(walk.marks);
    auto chains = std::move(walk.chains);
    walk = {};
    walk.marks = std::move(marks);
    walk.live = theLiveNodes.count;
    walk.focus = FocusOf(notes);
    walk.fingerprint = notes.marks;
    // Room for every page of live nodes, the most a walk can reach, made before it starts: a
    // picture taken with a walk of its own would otherwise grow the table from nothing each
    // time, and storage that comes and goes that often costs page faults (half as long again for
    // a fresh picture of a million nodes).
    Forget(walk.marks.table);
    if (!Reserve(walk.marks.table, theLiveNodes.pages.count)) throw std::bad_alloc();
    chains.resize(notes.handles.size());
    for (auto& chain : chains) {
        WalkChain(walk, notes, walk.chains.size(), chain, steps);
        if (chain.end == ChainEnd::cut) walk.complete = false;
        walk.chains.push_back(std::move(chain));
    }
    if (walk.complete && walk.live > walk.reachable && walk.live <= kUnreachableSearchNodes)
        walk.unreachable = UnreachableNodes(walk.marks, notes);
    FinishFingerprint(walk);
}

MemoryWalk WalkMemory(const ListNotes& notes, std::size_t steps) {
    MemoryWalk walk;
    WalkMemory(notes, walk, steps);
    return walk;
}
