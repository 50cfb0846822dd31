// The list panel's rows in characters that every Windows console font shows. The panel's rows
// (side_panel_rows.hpp) are made once for every front end, with the dashed lines of a box whose
// storage was given back and of the boxes left out, and with ≥ and ≤ before a count that is only
// a bound. Consolas and Lucida Console hold the characters of the DOS code pages (Windows' WGL4
// set) but none of the dashed lines; the raster font holds only the 256 characters of the
// console's code page, 437 or 850, and 850 has no ≥ or ≤. The other box lines and the arrows
// (▼ and ◄, drawn at 0x1F and 0x11) are in both code pages.
#pragma once

#include <string>
#include <string_view>

namespace console {

// `row` with the dashed lines drawn as ASCII dashes and colons, and "≥ " and "≤ " as ">=" and
// "<=", so that the row keeps its width.
std::wstring InConsoleFontGlyphs(std::wstring_view row);

}  // namespace console
