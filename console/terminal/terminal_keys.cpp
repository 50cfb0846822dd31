#define NCURSES_WIDECHAR 1

#include "terminal_keys.hpp"

#include <curses.h>

#include "typed_key.hpp"

namespace console {

Key KeyOfTerminalInput(TerminalInput input) {
    if (input.isKeyCode) {
        // Terminals send either 127, 8 or their own Backspace key code for Backspace.
        if (input.code == KEY_BACKSPACE) return {KeyKind::backspace};
        if (input.code == KEY_ENTER) return {KeyKind::enter};
        return {KeyKind::dropped};
    }
    return KeyOfTypedCharacter(static_cast<char32_t>(input.code));
}

}  // namespace console
