// Output on its way to the front end. Printable pieces that go on one another along the cursor's
// line wait as one pending piece, and the front end is told of it when the line ends or anything
// else happens: one call through the seam for a line of output, not one for each piece.
#pragma once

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

}  // namespace console
