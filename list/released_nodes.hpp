// The storage of released nodes, kept out of reuse for a while: a node that a program still
// points at after ReleaseNode is not handed out again as another node at once, so that a dangling
// pointer never silently becomes a valid node, and its use can be seen. A bounded quarantine:
// the newest kKeptReleases blocks, the oldest given back first. It knows nothing of the allocator
// beneath it: it takes a block and hands back the one that leaves, for the caller to give back.
#pragma once

#include <cstddef>

#include <senarai/call_site.hpp>
#include "node_pages.hpp"

// A few thousand nodes: some 100 KB with their bookkeeping, far more releases than a program of
// an exercise makes between a release and a use of the same node.
inline constexpr std::size_t kKeptReleases = 4096;

struct KeptRelease {
    void* storage = nullptr;
    CallSite site{"", 0};  // where the program released it
};

// Plain storage, never destroyed: the picture may look at it during the process's exit, after
// static destructors have run.
struct ReleasedNodes {
    KeptRelease* ring = nullptr;  // kKeptReleases places once the first block comes
    std::size_t newest = 0;       // the place the next block takes
    NodePages kept;               // the same blocks, for a look-up in O(1)
};

// Keeps `storage`, released at `site`. When the quarantine is full, the oldest block leaves it,
// and is handed back; otherwise (and when the quarantine cannot grow) null. A block that cannot
// be kept is handed back at once.
KeptRelease Keep(ReleasedNodes& released, void* storage, CallSite site);

inline bool Holds(const ReleasedNodes& released, const void* storage) {
    return released.kept.count != 0 && Contains(released.kept, storage);
}

// Calls `visit` with the newest kept blocks, at most `most`, the newest first.
template <typename Visit>
void ForNewest(const ReleasedNodes& released, std::size_t most, Visit visit) {
    auto count = released.kept.count < most ? released.kept.count : most;
    for (std::size_t back = 1; back <= count; ++back)
        visit(released.ring[(released.newest + kKeptReleases - back) % kKeptReleases]);
}

// Hands every kept block to `giveBack`, oldest first, and keeps none, its own storage given back
// too.
void GiveAllBack(ReleasedNodes& released, void (*giveBack)(void*));
