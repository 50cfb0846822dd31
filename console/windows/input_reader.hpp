// Reads standard input on a thread of its own, one piece at a time as the program asks for it,
// so that a wait for input can also be woken by the break: a read of a pipe cannot be broken off
// from outside on every Windows (nor under wine).
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>

namespace console {

struct InputReader {
    HANDLE input = INVALID_HANDLE_VALUE;
    bool console = false;  // the input is a console, read as text
    HANDLE thread = nullptr;
    HANDLE wanted = nullptr;  // the program asks for a piece
    HANDLE ready = nullptr;   // the piece is there
    std::span<char> into;     // where the piece goes
    std::size_t count = 0;    // its size; 0 once the input has ended or cannot be read
};

// Reads a piece into `into`, waiting for it or for `breakEvent`: its size, 0 at the input's end,
// or nothing when the break came first.
std::optional<std::size_t> ReadPiece(InputReader& reader, std::span<char> into, HANDLE breakEvent);

}  // namespace console
