// Reads standard input on a thread of its own, one piece at a time as the program asks for it,
// so that a wait for input can also be woken by the break: a read of a pipe cannot be broken off
// from outside on every Windows (nor under wine).
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace console {

// What the reading thread and the program share. Made once and never given back: the thread may
// still be in a read when the process's exit destroys what holds the reader, so it reads only
// into this, and the program copies a piece out.
struct InputShared {
    HANDLE input = INVALID_HANDLE_VALUE;
    bool console = false;     // the input is a console, read as text
    HANDLE wanted = nullptr;  // the program asks for a piece
    HANDLE ready = nullptr;   // the piece is there
    std::array<char, 4096> piece{};
    std::size_t count = 0;  // the piece's size; 0 once the input has ended or cannot be read
};

struct InputReader {
    HANDLE input = INVALID_HANDLE_VALUE;
    bool console = false;
    InputShared* shared = nullptr;  // once the thread runs
    bool pieceAsked = false;        // a piece was asked for and has not been taken yet
};

// Reads a piece into `into`, waiting for it or for `breakEvent`: its size, 0 at the input's end,
// or nothing when the break came first (the piece then still comes, to a later read).
std::optional<std::size_t> ReadPiece(InputReader& reader, std::span<char> into, HANDLE breakEvent);

}  // namespace console
