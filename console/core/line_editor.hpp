// The line editing: the line being typed, fed one key at a time.
#pragma once

#include <cstddef>
#include <string>

#include "key.hpp"

namespace console {

inline constexpr std::size_t kMaxTypedCharacters = 126;

struct LineEditor {
    std::string typed;  // the characters stored so far, at most 126
};

enum class EditResult : unsigned char {
    nothing,  // the key changed nothing: no echo
    stored,   // the key's character was stored: echo it
    erased,   // the last character was taken back: echo a backspace
    ended,    // Enter: the line is complete; echo a CR
};

// Feeds one key of kind character, enter, backspace or dropped to the line being typed.
EditResult EditLine(LineEditor& editor, Key key);

}  // namespace console
