// Giving the terminal back as it was: by the front end at every end, and after a fault by its
// signal handler, which can ask ncurses nothing, so that what it writes is made ready at the
// start.
#pragma once

namespace console {

// From now on ncurses holds the terminal, to be given back; its settings were saved before
// (terminal_settings.hpp).
void HoldTerminal();

// A fault the program causes gives the terminal back before it ends the process as it would.
// Needs ncurses set up, for the sequences that leave the window's modes.
void TakeOverFaults();

// Writes what leaves the window's modes, with no call into ncurses, while ncurses holds the
// terminal. Safe inside a signal handler: a stop gives the terminal back with it.
void LeaveWindowModes();

// Leaves ncurses and gives the saved settings back; nothing when that was done already.
void GiveTerminalBack();

// For std::terminate: a C++ exception nobody caught still gives the terminal back.
[[noreturn]] void TerminateGivingTerminalBack();

}  // namespace console
