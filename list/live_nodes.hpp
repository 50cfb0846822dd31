// The nodes that AllocateNode handed out and ReleaseNode has not taken back. ReleaseNode holds
// its argument against them, and the picture beside the window reads no memory but theirs, so
// they are kept in every run, whatever the front end.
#pragma once

#include <senarai/list.hpp>
#include "node_pages.hpp"

extern NodePages theLiveNodes;

inline bool IsLiveNode(const void* address) {
    return Contains(theLiveNodes, address);
}
