// The one rule by which every character of output and of echo reaches the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen.hpp"

namespace console {

// Applies the character rule to the start of `text` and removes what it took: the printable
// bytes (32 to 255) that still fit on the cursor's line, or else one control byte. The effect
// refers to the screen's cells and holds until the screen next changes.
PutEffect PutNext(Screen& screen, std::string_view& text);

// The common case of the character rule, with no effect to hand over: when `text` is all
// printable and ends before the right margin, places it at the cursor and returns the cells it now
// fills. Otherwise changes nothing and returns an empty view.
std::string_view PutWithinLine(Screen& screen, std::string_view text);

// The common case of a number: `value` right-aligned in at least `width` columns, when that field
// ends before the right margin, written straight into the cells at the cursor; returns the cells
// it now fills. Otherwise changes nothing and returns an empty view.
std::string_view PutNumberWithinLine(Screen& screen, std::int64_t value, int width);

// The character rule's line end, a CR: the cursor to the start of the next line.
LineFeed PutLineEnd(Screen& screen);

// Applies the character rule to one byte.
PutEffect PutCharacter(Screen& screen, unsigned char c);

// Blanks every cell and puts the cursor at the top left.
void ClearCells(Screen& screen);

}  // namespace console
