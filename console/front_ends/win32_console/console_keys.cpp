/*
 * Sorts key presses by plain tests on the virtual key, the typed character and the modifiers,
 * keeping no state between calls. One function turns a press into the console's key; the others
 * each answer whether a press asks for one particular action, and which of them to ask is left to
 * the caller.
 */
#include "console_keys.hpp"

#include <windows.h>

#include "key_rules.hpp"

namespace console {

namespace {

// The character of a keypad key, or 0 for one that types none.
char KeypadCharacter(std::uint16_t virtualKey) {
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return static_cast<char>('0' + (virtualKey - VK_NUMPAD0));
    switch (virtualKey) {
        case VK_ADD:
            return '+';
        case VK_SUBTRACT:
            return '-';
        case VK_MULTIPLY:
            return '*';
        case VK_DIVIDE:
            return '/';
        case VK_DECIMAL:
            return '.';
        case VK_SEPARATOR:
            return ',';
        default:
            return 0;
    }
}

}  // namespace

bool IsAltChord(ConsoleKeyPress press) {
    constexpr std::uint32_t alt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
    constexpr std::uint32_t ctrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
    return (press.controlKeys & alt) != 0 && (press.controlKeys & ctrl) == 0;
}

Key KeyOfConsoleKey(ConsoleKeyPress press) {
    if (IsAltChord(press)) return {KeyKind::dropped};
    // Looked up before the typed character, so the keypad's decimal key gives '.' even under a
    // layout that types ',' with it. The result 0 falls through to the tests below.
    if (auto typed = KeypadCharacter(press.virtualKey))
        return KeyOfTypedCharacter(static_cast<unsigned char>(typed));
    // The virtual key decides before the character here, so Enter and Backspace keep their meaning
    // whatever character comes with them.
    switch (press.virtualKey) {
        case VK_RETURN:
            return {KeyKind::enter};
        case VK_BACK:
            return {KeyKind::backspace};
        case VK_CANCEL:  // Ctrl+Break, where it comes as a key
            return {KeyKind::breakKey};
        default:
            break;
    }
    // Shift alone, arrows and function keys type no character.
    if (press.character == 0) return {KeyKind::dropped};
    return KeyOfTypedCharacter(static_cast<char32_t>(press.character));
}

bool IsSidePanelKey(ConsoleKeyPress press) {
    return press.virtualKey == VK_F2 && !IsAltChord(press);
}

bool IsCloseKey(ConsoleKeyPress press) {
    // The character is tested too because Ctrl+[ types 27 without being the Esc key.
    return (press.virtualKey == VK_ESCAPE || press.character == 27) && !IsAltChord(press);
}

bool IsRepaintKey(ConsoleKeyPress press) {
    return press.character == 12;
}

bool AnswersReport(ConsoleKeyPress press) {
    if (IsAltChord(press)) return false;
    // Space is known by its character, Enter by either its key or its carriage return.
    return IsCloseKey(press) || press.virtualKey == VK_RETURN || press.character == ' ' ||
           press.character == '\r';
}

}  // namespace console
