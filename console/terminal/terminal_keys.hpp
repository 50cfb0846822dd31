// What a key read from a terminal means to the console. Plain data in and out, so that it can be
// tested without a terminal.
#pragma once

#include <cstdint>

#include "key.hpp"

namespace console {

// A key as ncursesw decodes it: a character, or (isKeyCode) one of its KEY_ codes.
struct TerminalInput {
    bool isKeyCode = false;
    std::uint32_t code = 0;
};

Key KeyOfTerminalInput(TerminalInput input);

}  // namespace console
