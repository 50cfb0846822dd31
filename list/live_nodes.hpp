// The nodes that AllocateNode handed out and ReleaseNode has not taken back. ReleaseNode holds
// its argument against them, and the picture beside the window reads no memory but theirs, so
// they are kept in every run, whatever the front end.
#pragma once

#include <cstdint>

#include <senarai/list.hpp>
#include "node_pages.hpp"

// A node's heap block: the node, and behind it the number of its allocation, which tells the
// picture which nodes came last. glibc gives a block of 24 bytes the same 32-byte chunk as one of
// 16, so the number costs no memory there.
struct NodeBlock {
    ListNode node;
    std::uint64_t serial;
};

extern NodePages theLiveNodes;

inline bool IsLiveNode(const void* address) {
    return Contains(theLiveNodes, address);
}

// The number of a live node's allocation: later allocations have larger numbers.
inline std::uint64_t AllocationSerial(const ListNode* live) {
    return reinterpret_cast<const NodeBlock*>(live)->serial;
}
