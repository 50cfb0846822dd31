#include "memory_walk.hpp"

#include <algorithm>

#include "handle_reading.hpp"
#include "live_nodes.hpp"

namespace {

// A node the walk has met: in which chain it was met last, and where.
struct Visit {
    const ListNode* node = nullptr;  // null: a free slot
    std::uint32_t chain = 0;
    std::uint32_t position = 0;  // from 1; a walk has fewer steps than that holds
};

// The nodes met, by open addressing as in the live nodes' set; it never fills beyond half.
struct Visits {
    std::vector<Visit> slots;
    std::size_t mask = 0;
};

Visits VisitsFor(std::size_t nodes) {
    std::size_t slots = 16;
    while (slots < 2 * nodes) slots *= 2;
    return {std::vector<Visit>(slots), slots - 1};
}

Visit& VisitOf(Visits& visits, const ListNode* node) {
    auto slot = static_cast<std::size_t>(AddressHash(node)) & visits.mask;
    while (visits.slots[slot].node != nullptr && visits.slots[slot].node != node)
        slot = (slot + 1) & visits.mask;
    return visits.slots[slot];
}

void Mix(std::uint64_t& fingerprint, std::uint64_t value) {
    fingerprint ^= value + 0x9E3779B97F4A7C15ull + (fingerprint << 6) + (fingerprint >> 2);
}

void MixNode(std::uint64_t& fingerprint, const ListNode* node) {
    Mix(fingerprint, reinterpret_cast<std::uintptr_t>(node));
    Mix(fingerprint, static_cast<std::uint16_t>(node->info));
}

const ListNode* FocusOf(const ListNotes& notes) {
    if (IsLiveNode(notes.added)) return notes.added;
    if (IsLiveNode(notes.fresh)) return notes.fresh;
    return nullptr;
}

// Walks one chain from its handle with at most `steps` steps; a node of another chain is walked
// again, so that each chain is seen whole, but counted once.
WalkedChain WalkChain(MemoryWalk& walk, Visits& visits, const ListNotes& notes, std::size_t index,
                      std::size_t& steps) {
    WalkedChain chain;
    auto first = FirstLinkOf(notes.handles[index].handle);
    if (!first) {
        chain.end = ChainEnd::broken;
        return chain;
    }
    for (const ListNode* node = *first; node != nullptr; node = node->next) {
        if (!IsLiveNode(node)) {
            chain.end = ChainEnd::broken;
            return chain;
        }
        auto& visit = VisitOf(visits, node);
        if (visit.node == node && visit.chain == index) {
            chain.end = ChainEnd::cycle;
            chain.cycleTo = visit.position;
            return chain;
        }
        if (steps == 0) {
            chain.end = ChainEnd::cut;
            return chain;
        }
        --steps;
        if (visit.node == nullptr) ++walk.reachable;
        chain.nodes.push_back(node);
        visit = {node, static_cast<std::uint32_t>(index),
                 static_cast<std::uint32_t>(chain.nodes.size())};
        if (notes.takenOff && node == notes.takenOff->node) walk.takenOffReached = true;
        if (node == walk.focus && walk.focusPosition == 0) {
            walk.focusChain = index;
            walk.focusPosition = chain.nodes.size();
        }
    }
    return chain;
}

// The live nodes that no chain reached, the most recently allocated first.
std::vector<const ListNode*> UnreachableNodes(Visits& visits) {
    std::vector<const ListNode*> found;
    ForEachAddress(theLiveNodes, [&](const void* address) {
        auto* node = static_cast<const ListNode*>(address);
        if (VisitOf(visits, node).node == nullptr) found.push_back(node);
    });
    auto named = std::min(found.size(), kUnreachableNamed);
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(named),
                      found.end(), [](const ListNode* one, const ListNode* other) {
                          return AllocationSerial(one) > AllocationSerial(other);
                      });
    found.resize(named);
    return found;
}

std::uint64_t FingerprintOf(const MemoryWalk& walk, const ListNotes& notes) {
    std::uint64_t fingerprint = notes.marks;
    for (const auto& chain : walk.chains) {
        Mix(fingerprint, chain.nodes.size());
        for (const auto* node : chain.nodes) MixNode(fingerprint, node);
        Mix(fingerprint, static_cast<std::uint64_t>(chain.end));
        Mix(fingerprint, chain.cycleTo);
    }
    for (const auto* node : walk.unreachable) MixNode(fingerprint, node);
    Mix(fingerprint, walk.live);
    Mix(fingerprint, walk.reachable);
    Mix(fingerprint, walk.focusPosition);
    Mix(fingerprint, walk.takenOffReached);
    return fingerprint;
}

}  // namespace

MemoryWalk WalkMemory(const ListNotes& notes, std::size_t steps) {
    MemoryWalk walk;
    walk.live = theLiveNodes.count;
    walk.focus = FocusOf(notes);
    auto visits = VisitsFor(std::min(steps, walk.live));
    for (std::size_t index = 0; index < notes.handles.size(); ++index) {
        walk.chains.push_back(WalkChain(walk, visits, notes, index, steps));
        if (walk.chains.back().end == ChainEnd::cut) walk.complete = false;
    }
    if (walk.complete && walk.live > walk.reachable &&
        SlotCount(theLiveNodes) <= kUnreachableSearchSlots) {
        walk.unreachable = UnreachableNodes(visits);
    }
    walk.fingerprint = FingerprintOf(walk, notes);
    return walk;
}
