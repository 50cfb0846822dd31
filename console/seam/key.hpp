// A key as the console core sees it, whatever front end supplied it.
#pragma once

#include <cstddef>

namespace console {

// How many keys typed while output runs the console keeps for later reads; more are dropped.
inline constexpr std::size_t kKeyBufferSize = 64;

enum class KeyKind : unsigned char {
    character,   // a byte from 32 to 255, in `byte`
    enter,       // ends the typed line
    backspace,   // takes back the last stored character
    dropped,     // any other key: Tab, Esc, Ctrl+Z, function keys; it has no effect
    breakKey,    // Ctrl+C: ends the program
    endOfInput,  // no key can come any more (a stream front end's input ended)
    closed,      // the window went away while the program ran
    none,        // no key is waiting (only from a poll)
};

struct Key {
    KeyKind kind = KeyKind::none;
    unsigned char byte = 0;
};

}  // namespace console
