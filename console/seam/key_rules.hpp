// What a typed character or an input byte means to the console: the two key rules, side by side.
//
// They differ on purpose in one byte, DEL (127). A terminal's or a page's Backspace key sends DEL
// (or BS), so a typed DEL takes a character back. A pipe's bytes are the console's own characters,
// taken as they are, so there DEL is stored and echoed like any other byte from 32 up; a terminal
// read through the stream form still gets its Backspace, through its erase character.
#pragma once

#include "key.hpp"

namespace console {

// For a front end whose keys arrive as characters (a terminal's, a web page's): Ctrl+C is the
// break key; CR and LF are Enter; BS and DEL are Backspace; other control characters, and
// characters the character set lacks, are dropped keys.
Key KeyOfTypedCharacter(char32_t character);

// For a byte of a stream's input: CR and LF are Enter; BS is Backspace; Ctrl+C (byte 3) is the
// break key; other bytes below 32 are dropped; every byte from 32 to 255 is a character.
Key KeyOfStreamByte(unsigned char byte);

}  // namespace console
