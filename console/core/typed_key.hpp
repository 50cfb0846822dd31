// What a typed character means to the console, for every front end whose keys arrive as
// characters (a terminal's, a web page's).
#pragma once

#include "key.hpp"

namespace console {

// Ctrl+C is the break key; CR and LF are Enter; BS and DEL are Backspace; other control
// characters, and characters the character set lacks, are dropped keys.
Key KeyOfTypedCharacter(char32_t character);

}  // namespace console
