#define NCURSES_WIDECHAR 1

#include "terminal_keys.hpp"

#include <curses.h>

#include "key_rules.hpp"

namespace console {

namespace {
// Key codes above ncurses' own, one for each character a keypad key types.
constexpr std::uint32_t kFirstKeypadCode = KEY_MAX + 1;
constexpr std::uint32_t kKeypadCodes = 128;

// SS3 and a final character, as VT100 and its followers send them.
constexpr KeypadSequence kKeypadSequences[] = {
    {"\x1bOp", '0'}, {"\x1bOq", '1'}, {"\x1bOr", '2'},  {"\x1bOs", '3'}, {"\x1bOt", '4'},
    {"\x1bOu", '5'}, {"\x1bOv", '6'}, {"\x1bOw", '7'},  {"\x1bOx", '8'}, {"\x1bOy", '9'},
    {"\x1bOk", '+'}, {"\x1bOm", '-'}, {"\x1bOj", '*'},  {"\x1bOo", '/'}, {"\x1bOn", '.'},
    {"\x1bOl", ','}, {"\x1bOX", '='}, {"\x1bOM", '\r'},
};
}  // namespace

std::span<const KeypadSequence> KeypadSequences() {
    return kKeypadSequences;
}

std::uint32_t KeypadKeyCode(char typed) {
    return kFirstKeypadCode + static_cast<unsigned char>(typed);
}

Key KeyOfTerminalInput(TerminalInput input) {
    if (input.isKeyCode) {
        if (input.code >= kFirstKeypadCode && input.code < kFirstKeypadCode + kKeypadCodes) {
            return KeyOfTerminalInput({false, input.code - kFirstKeypadCode});
        }
        // Terminals send either 127, 8 or their own Backspace key code for Backspace.
        if (input.code == KEY_BACKSPACE) return {KeyKind::backspace};
        if (input.code == KEY_ENTER) return {KeyKind::enter};
        return {KeyKind::dropped};
    }
    return KeyOfTypedCharacter(static_cast<char32_t>(input.code));
}

}  // namespace console
