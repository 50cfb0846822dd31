// Reading a remembered handle. A handle is remembered by its address, and the storage may have
// gone since (a local of a function that has returned, a copy in a vector that has grown): its
// link is read in a way that cannot fault, and what it holds is then held against the live
// nodes like any other link.
#pragma once

#include <optional>

#include <senarai/list.hpp>

// The handle's link to its first node, or none when its storage cannot be read.
std::optional<const ListNode*> FirstLinkOf(const List* handle);
