// A stream front end whose input and output are one terminal (one that cannot be driven as a
// window) echoes what is typed itself: the terminal's own echo is turned off for the run, and
// given back while a stop lasts.
#pragma once

#include <optional>

namespace console {

// Turns the terminal's echo and its line assembly off, so that each key reaches the console as
// it is typed and shows once, through the console's own echo; the settings come back at every
// end, by exit or by signal, and for every stop (Ctrl+Z), to be taken again when the program
// continues. Gives the terminal's erase character (what its Backspace sends), or nothing when
// `inputFd` and `outputFd` are not one terminal.
std::optional<unsigned char> TakeOverTerminalEcho(int inputFd, int outputFd);

}  // namespace console
