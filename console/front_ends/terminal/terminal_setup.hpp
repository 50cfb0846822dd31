// Taking the terminal for the window: whether it can be driven, ncursesw opened on it, and the
// modes the window needs.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {

// How long ncurses waits for the rest of an escape sequence, and the key reader for the rest of
// one that ncurses did not know.
inline constexpr int kEscapeDelayMs = 40;

// Standard input and output are one terminal, of a kind that can be driven (TERM set, and not
// dumb). Two different terminals make no window: keys would come from the one and the window
// stand on the other, whose modes alone ncurses sets.
bool TerminalCanBeDriven();

// Opens ncursesw on standard input and output, in a UTF-8 locale; null when it cannot.
SCREEN* OpenCurses();

// Raw input without echo, the keypad's keys decoded (and its digits typing as the main keys do
// whatever the terminal's description names), no scrolling of ncurses' own, and colours for the
// report's stop mark where there are colours.
void SetWindowModes();

// After a stop, which gave the terminal to the shell: the window's modes again, the terminal's
// settings among them (set already when the program continued), and the screen to be drawn
// afresh at the next refresh.
void SetWindowModesAgain();

// Whether the terminal has an alternate screen, which the window is drawn on.
bool HasAlternateScreen();

}  // namespace console
