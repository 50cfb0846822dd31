// Output on its way to the front end. Printable pieces that go on one another along the cursor's
// line wait as one pending piece, and the front end is told of it when the line ends or anything
// else happens: one call through the seam for a line of output, not one for each piece.
#pragma once

#include <cstdint>
#include <string_view>

#include "character_rule.hpp"
#include "console_state.hpp"

namespace console {

// Tells the front end of the pending piece, if there is one.
void TellPendingOutput(ConsoleState& console);

// One byte through the character rule.
void PutByte(ConsoleState& console, unsigned char byte);

// Text through the character rule. The common case, printable bytes that end before the margin,
// joins the pending piece, which ends at the cursor, and tells the front end nothing.
void PutText(ConsoleState& console, std::string_view text);

// A line end (a CR) through the character rule. The line it ends goes straight into the front
// end's line bytes (lineBytes) while they have room, with no call; otherwise it is told.
void PutLineEnd(ConsoleState& console);

// A number right-aligned in at least `width` columns, formatted straight into the cells when the
// field ends before the margin, where it joins the pending piece; false, with nothing done, when
// it does not.
bool PutNumber(ConsoleState& console, std::int64_t value, int width);

}  // namespace console
