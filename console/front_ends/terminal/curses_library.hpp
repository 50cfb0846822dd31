// ncursesw, loaded when a terminal front end is about to be made rather than when the process
// starts: a run through pipes or files, which most short runs are, never pays for loading and
// relocating ncursesw and its terminfo library. The front end calls ncursesw as it always did:
// each function it calls is defined in curses_library.cpp, calling the library's own, and its
// variables (LINES, COLS, stdscr, curscr, acs_map) are read through the functions that
// ncurses' header names for them when NCURSES_REENTRANT is set, as this target's sources are
// compiled.
#pragma once

#include <string>

namespace console {

// The library's file, as its package installs it.
inline constexpr const char* kCursesLibrary = "libncursesw.so.6";

// Loads ncursesw and finds every function and variable the front end uses, once; false when the
// library or one of them cannot be had, with what went wrong in `why`. Nothing of ncursesw may be
// called before this has said true.
bool LoadCurses(std::string& why);

}  // namespace console
