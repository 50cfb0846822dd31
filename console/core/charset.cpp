/*
 * Maps between bytes and code points with one table for 0x80 to 0x9F and by plain value elsewhere.
 * The two directions are not exact inverses: control bytes and holes in the table decode to
 * U+FFFD, but no character encodes to them.
 */
#include "charset.hpp"

#include <array>

namespace console {

namespace {

constexpr char32_t kUndefined = 0xFFFD;

// Bytes 0x80 to 0x9F; the rest of 0xA0 to 0xFF matches Unicode's Latin-1 block.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x2026,     0x2020,     0x2021,     0x02C6,
    0x2030,     0x0160,     0x2039, 0x0152, kUndefined, 0x017D,     kUndefined, kUndefined,
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D,     0x2022,     0x2013,     0x2014,
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153,     kUndefined, 0x017E,     0x0178,
};

}  // namespace

std::optional<unsigned char> ByteOfCodePoint(char32_t codePoint) {
    if ((codePoint >= 0x20 && codePoint < 0x7F) || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    // The index is the offset from 0x80: U+2026 stands at index 4 and gives 0x84. U+FFFD must be
    // refused, or it would match the hole at index 1 and return 0x81.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint && codePoint != kUndefined) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

char32_t CodePointOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    if (byte < 0x20 || byte == 0x7F) return kUndefined;
    return byte;
}

std::string Utf8OfByte(unsigned char byte) {
    char32_t c = CodePointOfByte(byte);
    std::string utf8;
    // The table's largest value is below 0x10000, so three bytes are enough: U+20AC becomes E2 82
    // AC.
    if (c < 0x80) {
        utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
        utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return utf8;
}

}  // namespace console
