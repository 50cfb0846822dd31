// The side picture as the page reads it: one record a line, its fields apart by tabs, so that
// the page parses it with a split and no text is written twice.
#pragma once

#include <string>

#include "side_picture.hpp"

namespace console {

// Records, in this order: "title"; for each chain "head", "before" (count, caption, bound), a
// "box" per box shown (mark, label, note), "after" (count, caption, bound) and "end"; a "loose"
// per loose box (mark, label, note); and a "figure" per figure (caption, value, bound). A bound
// is "exact", "atLeast" or "atMost".
std::string PageTextOfPicture(const ChainPicture& picture);

}  // namespace console
