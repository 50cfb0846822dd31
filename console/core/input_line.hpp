// The typed input as reads take it. A read that needs a character and finds the input line used
// up waits, through the line editing, until the user has typed a new line.
#pragma once

#include <string>

#include "console_state.hpp"

namespace console {

// The next character of the input line, without taking it.
unsigned char PeekCharacter(ConsoleState& console);

// Takes the next character of the input line.
unsigned char TakeCharacter(ConsoleState& console);

// Takes the characters up to and including the next CR, and an LF directly behind it.
void DiscardRestOfLine(ConsoleState& console);

// Cuts the token at the read position, up to the next character of 32 or below, which stays;
// only the first kCountedTokenLength characters count, the rest are taken and dropped.
std::string TakeToken(ConsoleState& console);

}  // namespace console
