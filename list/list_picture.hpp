// The picture of the lists beside the window, made from a walk of memory and the notes of the
// last step: a chain for each handle, in the room a front end gives, each centred on the node
// that the last step added (or that was allocated since) when it holds it, else showing its end,
// or its start when the walk did not reach the end; the node the last step took off and the
// unreachable nodes as loose boxes; and the figures.
#pragma once

#include <cstddef>

#include "list_notes.hpp"
#include "memory_walk.hpp"
#include "side_picture.hpp"

console::ChainPicture PictureOf(const ListNotes& notes, const MemoryWalk& walk, std::size_t boxes);

// The same from memory as it stands now.
console::ChainPicture PictureOf(const ListNotes& notes, std::size_t boxes);
