// Giving the terminal back as it was: by the front end at every end, and on a fault's short end
// (fault_reports.hpp), which can ask ncurses nothing, so that what it writes is made ready at the
// start.
#pragma once

namespace console {

// From now on ncurses holds the terminal, to be given back; its settings were saved before
// (terminal_settings.hpp).
void HoldTerminal();

// A fault's short end gives the terminal back too: leaves the window's modes with bytes made
// ready now, then writes what was kept of standard error and of a sanitizer's reports
// (kept_errors.hpp, sanitizer_reports.hpp), which this starts keeping. Needs ncurses set up, for
// the sequences that leave the modes.
void PrepareGiveBackAtOnce();

// Writes what leaves the window's modes, with no call into ncurses, while ncurses holds the
// terminal. Safe inside a signal handler: a stop gives the terminal back with it.
void LeaveWindowModes();

// Whether the terminal's own title is saved (terminal_title.hpp): a stop gives it back.
void NoteTitleSaved(bool saved);

// For a stop: what leaves the window's modes, and the terminal's own title given back while the
// shell has the terminal. Safe inside a signal handler.
void LeaveWindowForAStop();

// Leaves ncurses and gives the saved settings back; nothing when that was done already.
void GiveTerminalBack();

}  // namespace console
