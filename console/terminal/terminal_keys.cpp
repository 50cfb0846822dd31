#define NCURSES_WIDECHAR 1

#include "terminal_keys.hpp"

#include <curses.h>

#include "charset.hpp"

namespace console {

namespace {
constexpr std::uint32_t kControlC = 3;
constexpr std::uint32_t kDelete = 127;
}  // namespace

Key KeyOfTerminalInput(TerminalInput input) {
    if (input.isKeyCode) {
        // Terminals send either 127, 8 or their own Backspace key code for Backspace.
        if (input.code == KEY_BACKSPACE) return {KeyKind::backspace};
        if (input.code == KEY_ENTER) return {KeyKind::enter};
        return {KeyKind::dropped};
    }
    switch (input.code) {
        case kControlC:
            return {KeyKind::breakKey};
        case '\r':
        case '\n':
            return {KeyKind::enter};
        case '\b':
        case kDelete:
            return {KeyKind::backspace};
        default:
            if (input.code < 32) return {KeyKind::dropped};
            if (auto byte = ByteOfCodePoint(static_cast<char32_t>(input.code))) {
                return {KeyKind::character, *byte};
            }
            return {KeyKind::dropped};
    }
}

}  // namespace console
