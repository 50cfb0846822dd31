// Taking the terminal for the window: whether it can be driven, ncursesw opened on it, and the
// modes the window needs.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {

// Standard input and output are one terminal, of a kind that can be driven (TERM set, and not
// dumb). Two different terminals make no window: keys would come from the one and the window
// stand on the other, whose modes alone ncurses sets.
bool TerminalCanBeDriven();

// Opens ncursesw on standard input and output, in the user's locale (UTF-8 when that is C or
// POSIX); null when it cannot.
SCREEN* OpenCurses();

// Raw input without echo, the keypad's keys decoded (and its digits typing as the main keys do
// whatever the terminal's description names), 8-bit input taken as it comes but Alt sent as ESC
// and its key, no scrolling of ncurses' own, and colours for the report's stop mark where there
// are colours.
void SetWindowModes();

// After a stop, which gave the terminal to the shell: the window's modes again, the terminal's
// settings among them (set already when the program continued), and the screen to be drawn
// afresh at the next refresh.
void SetWindowModesAgain();

// ncurses' idea of the terminal's size brought to what the terminal says now: a resize while the
// program was stopped reaches ncurses only later, if at all.
void TakeTerminalSize();

// Whether the terminal has an alternate screen, which the window is drawn on.
bool HasAlternateScreen();

}  // namespace console
