// The integer list: a singly linked list of 16-bit integers reached through a handle that holds
// only the link to its first node, and the dialogues that build and print one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "call_site.hpp"

struct ListNode {
    std::int16_t info;
    ListNode* next;  // null at the last node
};

struct List {
    ListNode* first = nullptr;  // null when the list is empty
};

// Makes the handle empty; nodes it held stay where they are, for the caller to release.
void CreateEmpty(List& list);
// Sets `node` to a new node with unset fields; never null: without storage the program ends with
// error 203.
void AllocateNode(ListNode*& node, CallSite site = CallSite::Here());
// Gives back the storage of a node that no list links any more.
void ReleaseNode(ListNode* node);

// The first node, or null when the list is empty.
ListNode* First(List list);
// The value a node holds.
std::int16_t Info(const ListNode* node);
// The node behind `node`, or null behind the last one.
ListNode* Next(const ListNode* node);
// True exactly when the list has no node.
bool IsEmpty(List list);
// Lengths and positions are counted wide enough for any list that fits in memory.
std::size_t CountNodes(List list);

// Links `node` (whose next is null) behind the last node.
void AppendLast(List& list, ListNode* node);
// Writes its heading line, unlinks the last node of a non-empty list and hands it back.
void RemoveLast(List& list, ListNode*& removed);
// Links `node` directly behind `after`, a node of the list.
void InsertAfter(ListNode* node, ListNode* after);

// Builds the list anew from integers typed one per line, up to the sentinel 9999; the nodes it
// held before are released.
void EnterList(List& list);
// Writes the list as numbered lines, after an empty line and a heading.
void PrintList(List list);
// Writes "Jumlah Elemen Senarai = " and the number of nodes as a line of its own.
void PrintLength(List list);
