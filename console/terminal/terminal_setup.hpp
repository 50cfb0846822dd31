// Taking the terminal for the window: whether it can be driven, ncursesw opened on it, and the
// modes the window needs.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {

// Both standard input and output are a terminal, of a kind that can be driven (TERM set, and
// not dumb).
bool TerminalCanBeDriven();

// Opens ncursesw on standard input and output, in a UTF-8 locale; null when it cannot.
SCREEN* OpenCurses();

// Raw input without echo, the keypad's keys decoded (and its digits typing as the main keys do
// whatever the terminal's description names), no scrolling of ncurses' own, and colours for the
// report's stop mark where there are colours.
void SetWindowModes();

// Whether the terminal has an alternate screen, which the window is drawn on.
bool HasAlternateScreen();

}  // namespace console
