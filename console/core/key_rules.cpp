/*
 * Each rule picks out the control values in a switch and differs in the rest: typed characters go
 * through the character set, stream bytes are kept as they are.
 */
#include "key_rules.hpp"

#include "charset.hpp"

namespace console {

namespace {
constexpr char32_t kControlC = 3;
constexpr char32_t kDelete = 127;
}  // namespace

Key KeyOfTypedCharacter(char32_t character) {
    switch (character) {
        case kControlC:
            return {KeyKind::breakKey};
        case '\r':
        case '\n':
            return {KeyKind::enter};
        case '\b':
        case kDelete:
            return {KeyKind::backspace};
        default:
            if (character < 32) return {KeyKind::dropped};
            // U+20AC becomes byte 0x80; a character with no byte in the set falls through to a
            // dropped key.
            if (auto byte = ByteOfCodePoint(character)) return {KeyKind::character, *byte};
            return {KeyKind::dropped};
    }
}

Key KeyOfStreamByte(unsigned char byte) {
    switch (byte) {
        case kControlC:
            return {KeyKind::breakKey};
        case '\r':
        case '\n':
            return {KeyKind::enter};
        case '\b':
            return {KeyKind::backspace};
        default:
            return byte >= 32 ? Key{KeyKind::character, byte} : Key{KeyKind::dropped};
    }
}

}  // namespace console
