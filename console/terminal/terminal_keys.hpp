// What a key read from a terminal means to the console. Plain data in and out, so that it can be
// tested without a terminal.
#pragma once

#include <cstdint>
#include <span>

#include "key.hpp"

namespace console {

// A key as ncursesw decodes it: a character, or (isKeyCode) one of its KEY_ codes.
struct TerminalInput {
    bool isKeyCode = false;
    std::uint32_t code = 0;
};

Key KeyOfTerminalInput(TerminalInput input);

// A sequence that a keypad key sends in the keypad's application mode, which the front end turns
// on with the rest of the keypad, and the character the key types in its numeric mode. Many
// terminal descriptions (tmux's and screen's among them) name none or only a few of them.
struct KeypadSequence {
    const char* sequence;
    char typed;
};
std::span<const KeypadSequence> KeypadSequences();

// The key code under which the front end defines the keypad key that types `typed`.
std::uint32_t KeypadKeyCode(char typed);

}  // namespace console
