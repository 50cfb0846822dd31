// The one 8-bit character set (Windows-1252) through which a terminal's characters become the
// console's single bytes, and cell bytes become characters on a terminal again.
#pragma once

#include <optional>
#include <string>

namespace console {

// The byte for a typed character, or nothing when the set has no such character.
std::optional<unsigned char> ByteOfCodePoint(char32_t codePoint);

// The character a cell byte shows as; bytes the set leaves undefined show as U+FFFD.
char32_t CodePointOfByte(unsigned char byte);

// The UTF-8 form of a cell byte's character.
std::string Utf8OfByte(unsigned char byte);

}  // namespace console
