// The numbers a run's record gives the nodes, so that it names them without their addresses: a
// node AllocateNode gave has its allocation's place in the run, from 1; a node the record meets
// that the run did not allocate (one of an earlier run in the same process) gets the next number
// when first met. An address given back and allocated again is a new node with a new number.
#pragma once

#include <cstdint>

#include <senarai/list.hpp>
#include "open_table.hpp"

struct NumberEntry {
    std::uintptr_t key = 0;  // the node's address
    std::uint32_t number = 0;
};

struct NodeNumbers {
    OpenTable<NumberEntry> table;
    std::uint32_t next = 1;
};

// A number for a node just allocated; 0 when there is no storage for it.
std::uint32_t NumberNewNode(NodeNumbers& numbers, const ListNode* node);

// The node's number, given now when it has none; 0 for null, or when there is no storage.
std::uint32_t NumberOf(NodeNumbers& numbers, const ListNode* node);

// The node's storage went back: its address may come again as another node.
void ForgetNode(NodeNumbers& numbers, const ListNode* node);

inline void Clear(NodeNumbers& numbers) {
    Clear(numbers.table);
    numbers.next = 1;
}
