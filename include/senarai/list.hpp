// The integer list: a singly linked list of 16-bit integers reached through a handle that holds
// only the link to its first node, and the dialogues that build and print one.
//
// A program may move links and values itself (a stack pushed at the head, a sorted insert):
// that is what the list leaves to it. A node is live from AllocateNode to ReleaseNode. Bad
// arguments: where an operation below takes a node, it must be live, and an operation that
// walks a list (CountNodes, AppendLast, RemoveLast, EnterList, PrintList, PrintLength) must find
// live nodes up to a null link; anything else, null where a node is wanted included, is
// undefined: the program may crash, and a walk along links that go round never ends. Handles
// may be anything a List is. ReleaseNode checks its argument, since a node released twice is the
// commonest fault and nothing else would catch it.
//
// Released nodes. ReleaseNode keeps a released node's storage out of reuse while the 4096 nodes
// released after it are (so that a pointer a program kept never becomes another node), and fills
// it: its info reads -8531 and its next leads into storage that nothing may touch, so that a
// program that follows the link of a released node ends at once with run-time error 216, "simpul
// yang sudah dilepas dipakai". An operation given a released node (Info, Next, AppendLast,
// InsertAfter) ends with the same error at its call site; ReleaseNode given one ends with 204,
// "simpul dilepas dua kali"; and a write into a node released shortly before (its storage no
// longer as ReleaseNode filled it) ends the next AllocateNode, ReleaseNode, AppendLast or
// InsertAfter with 216 at its call site, naming where the node was released. The list beside the
// window ends a chain whose link leads to a released node in "tautan rusak → simpul dilepas".
//
// The list beside the window. On a front end that draws it (a wide terminal, the web page) the
// list is drawn as it stands in memory each time the program waits or has done list operations:
// every handle the program has given to an operation of this header (its address is
// remembered), with the live nodes it reaches, in order, their values, and where its chain ends:
// in null, back at an earlier node of the same chain (a cycle), or at a link to memory that is no
// live node (a broken link: a released node, or storage AllocateNode did not give). It never
// follows a link into anything but a live node. Live nodes that no handle reaches are counted as
// unreachable and drawn apart, as room allows; the panel draws every node its rows hold, the
// part of each chain around its last change first. The first handle is called theList, the
// others senarai2, senarai3, ... in the order the program first gave them; NameList gives a
// handle a name of its own, and makes a link the program keeps as its list's head (a
// `ListNode* puncak` for a stack) a handle too. Before any handle is given, no chain is drawn. A
// handle is remembered for the rest of the run: one whose storage has gone (a local variable of a
// function that has returned) is still drawn, from whatever its storage holds then, read in a way
// that cannot fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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
// Sets `node` to a new live node with unset fields; never null: without storage the program ends
// with error 203, reported at `site`. The node is the list's storage: it goes back through
// ReleaseNode only, never through delete or free.
void AllocateNode(ListNode*& node, CallSite site = CallSite::Here());
// Gives back the storage of a live node that no list links any more; null does nothing, as
// `delete` of a null pointer does. Anything else that is not a live node (a node released
// before, an address AllocateNode did not give) ends the program with error 204, reported at
// `site`, before any memory is touched.
void ReleaseNode(ListNode* node, CallSite site = CallSite::Here());

// The first node, or null when the list is empty.
ListNode* First(const List& list);
// The value a node holds.
std::int16_t Info(const ListNode* node, CallSite site = CallSite::Here());
// The node behind `node`, or null behind the last one.
ListNode* Next(const ListNode* node, CallSite site = CallSite::Here());
// True exactly when the list has no node.
bool IsEmpty(const List& list);
// Lengths and positions are counted wide enough for any list that fits in memory.
std::size_t CountNodes(const List& list);

// Links `node` (a live node whose next is null) behind the last node.
void AppendLast(List& list, ListNode* node, CallSite site = CallSite::Here());
// Writes its heading line, unlinks the last node of a non-empty list (an empty one: undefined)
// and hands it back.
void RemoveLast(List& list, ListNode*& removed);
// Links `node` (a live node) directly behind `after`, a live node of the list.
void InsertAfter(ListNode* node, ListNode* after, CallSite site = CallSite::Here());

// Builds the list anew from integers typed one per line, up to the sentinel 9999; the nodes it
// held before are released. A report of a bad number or of no storage names `site`.
void EnterList(List& list, CallSite site = CallSite::Here());
// Writes the list as numbered lines, after an empty line and a heading.
void PrintList(const List& list, CallSite site = CallSite::Here());
// Writes "Jumlah Elemen Senarai = " and the number of nodes as a line of its own.
void PrintLength(const List& list);

// Names the handle in the list beside the window, "tumpukan" for a stack, say: up to 24
// printable ASCII characters (others show as '?'). It may be called before StartConsole, and
// draws the handle from then on; it does nothing to the list. The second form names a link the
// program keeps as a list's head, `NameList(puncak, "puncak")` for a `ListNode* puncak`, and
// draws its chain as that of a List.
void NameList(const List& list, std::string_view name);
void NameList(ListNode*& head, std::string_view name);
