/*
 * Converts text between the console's bytes, UTF-16 and UTF-8. The byte conversions go unit by
 * unit through the character set's lookups, with control characters handled apart. The UTF-8 ones
 * call Win32 twice, first to measure the result and then to fill a string of exactly that size.
 */
#include "wide_text.hpp"

#include <windows.h>

#include "charset.hpp"

namespace console {

namespace {

bool IsControl(unsigned char byte) {
    return byte < 32 || byte == 127;
}

bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

}  // namespace

std::wstring WideOfBytes(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        // Where char is signed, a byte from 128 up would be negative; the cast keeps it in 128 to
        // 255 for the lookup.
        auto byte = static_cast<unsigned char>(c);
        text.push_back(IsControl(byte) ? L'?' : static_cast<wchar_t>(CodePointOfByte(byte)));
    }
    return text;
}

std::string BytesOfWide(std::wstring_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps onto the pair's second half, so that D83D DE00 gives one byte, not two. A high
        // surrogate at the very end is looked up alone.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
        // Control characters stay themselves: a line the console read ends in CR and LF.
        if (text[i] < 32 || text[i] == 127) {
            bytes.push_back(static_cast<char>(text[i]));
            continue;
        }
        auto byte = ByteOfCodePoint(static_cast<char32_t>(text[i]));
        bytes.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return bytes;
}

std::wstring WideOfUtf8(std::string_view text) {
    // Win32 refuses a length of zero as an invalid parameter.
    if (text.empty()) return {};
    auto size = static_cast<int>(text.size());
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8OfWide(std::wstring_view text) {
    if (text.empty()) return {};
    auto size = static_cast<int>(text.size());
    // With the size passed explicitly, no terminating null is counted or written: the single unit
    // 20AC measures as 3 bytes.
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace console
