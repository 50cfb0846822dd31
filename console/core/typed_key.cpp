/*
 * Sorts each code point by itself and keeps no state, so a CR LF pair gives two Enter keys.
 */
#include "typed_key.hpp"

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
            // The controls named above are below 32 too, so they must be matched first; tab (9)
            // ends here.
            if (character < 32) return {KeyKind::dropped};
            if (auto byte = ByteOfCodePoint(character)) return {KeyKind::character, *byte};
            return {KeyKind::dropped};
    }
}

}  // namespace console
