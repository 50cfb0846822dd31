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

// The next character as a text stream reads it, without taking it: the CR that ends a typed
// line is '\n'.
unsigned char PeekTextCharacter(ConsoleState& console);

// Takes the next character as a text stream reads it: the CR and LF that end a typed line are one
// '\n'.
unsigned char TakeTextCharacter(ConsoleState& console);

// Takes the characters up to and including the next CR, and an LF directly behind it.
void DiscardRestOfLine(ConsoleState& console);

// Cuts the token at the read position, up to the next character of 32 or below, which stays;
// only the first kCountedTokenLength characters count, the rest are taken and dropped.
std::string TakeToken(ConsoleState& console);

}  // namespace console
