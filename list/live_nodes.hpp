// The nodes that AllocateNode handed out and ReleaseNode has not taken back. ReleaseNode holds
// its argument against them, and the picture beside the window reads no memory but theirs, so
// they are kept in every run, whatever the front end.
#pragma once

#include <senarai/list.hpp>
#include "node_pages.hpp"
#include "node_pool.hpp"
#include "released_nodes.hpp"

// The slots the nodes take.
extern NodePool theNodePool;
extern NodePages theLiveNodes;
// The storage of the nodes ReleaseNode took back last, kept out of reuse and filled.
extern ReleasedNodes theReleasedNodes;

inline bool IsLiveNode(const void* address) {
    return Contains(theLiveNodes, address);
}

inline bool IsReleasedNode(const void* address) {
    return Holds(theReleasedNodes, address);
}
