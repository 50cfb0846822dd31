// The side picture as the page reads it: one record a line, its fields apart by tabs, so that
// the page parses it with a split and no text is written twice.
#pragma once

#include <string>

#include "side_picture.hpp"

namespace console {

// Records, in this order: "title", "head", "before" (count, caption), a "box" per box shown
// (mark, label, note), "after" (count, caption), "end", "loose" (mark, label, note) when there
// is a loose box, and a "figure" per figure (caption, value).
std::string PageTextOfPicture(const ChainPicture& picture);

}  // namespace console
