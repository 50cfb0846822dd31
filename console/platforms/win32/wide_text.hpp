// The console's single-byte characters (charset.hpp) and the UTF-16 text of the Win32 API, both
// ways.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Each byte as the character it shows; control bytes, which no cell holds, as '?'.
std::wstring WideOfBytes(std::string_view bytes);

// Each UTF-16 character as the byte of the console's character set, or '?' where the set has
// none (a surrogate pair, whose character is beyond it, is one '?'). Control characters stay
// themselves, so that a line read from the console keeps its CR and LF.
std::string BytesOfWide(std::wstring_view text);

// UTF-8 text, such as the screen's lines as text, in UTF-16.
std::wstring WideOfUtf8(std::string_view text);

// UTF-16 text in UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8OfWide(std::wstring_view text);

}  // namespace console
