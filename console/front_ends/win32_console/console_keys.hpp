// What a key read from a Windows console means to the console, from the plain values of its key
// event, so that it can be tested without a console.
#pragma once

#include <cstdint>

#include "key.hpp"

namespace console {

// A key press as ReadConsoleInputW reports it.
struct ConsoleKeyPress {
    std::uint16_t virtualKey = 0;
    wchar_t character = 0;          // the UTF-16 character it types; 0 for none
    std::uint32_t controlKeys = 0;  // the modifiers held, as dwControlKeyState gives them
};

// Whether Alt is held without Ctrl: a chord that means nothing to the console, as Alt+key means
// nothing on a terminal, so that Alt+a types no `a` and Alt with the keypad's digits types no
// digits. AltGr, which Windows reports as right Alt with left Ctrl, still types its character.
bool IsAltChord(ConsoleKeyPress press);

// An Alt chord is dropped. With processed input off, Ctrl+C arrives as a key that types character
// 3, the break key. The keypad's digits and signs type as the main keys do, Num Lock or not in the
// way of the character a keyboard layout gives them.
Key KeyOfConsoleKey(ConsoleKeyPress press);

// Whether the key shows and hides the side panel (F2).
bool IsSidePanelKey(ConsoleKeyPress press);

// Whether the key closes an inactive window (Esc).
bool IsCloseKey(ConsoleKeyPress press);

// Whether the key asks for the window drawn afresh (Ctrl+L).
bool IsRepaintKey(ConsoleKeyPress press);

// Whether the key answers the run-time error report (Enter, Space or Esc).
bool AnswersReport(ConsoleKeyPress press);

}  // namespace console
