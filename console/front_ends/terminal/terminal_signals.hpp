// The signals while the window is up, as flags the front end looks at whenever it reads keys: a
// hang-up and SIGTERM close the window, SIGINT is the break key, and every other signal that would
// end the process ends it only once the terminal is given back, unless the caller had it ignored.
// A stop gives the terminal back for as long as it lasts.
#pragma once

namespace console {

// Takes the ending signals over; every one that comes also asks for the end, so that from then on
// each write to the terminal is bounded (terminal_write_bound.hpp).
void TakeOverEndingSignals();

// The handler itself, for a signal that reaches the front end another way (a SIGIO a process
// sends).
void NoteEndingSignal(int number);

// Whether a signal asks for the window to close.
bool ClosingSignalCame();

// Whether SIGINT came since the last look; the look takes it.
bool TakeInterrupt();

// Takes SIGTSTP and SIGCONT over (unless SIGTSTP is ignored), in place of ncurses' own handling,
// which knows of neither a continue after SIGSTOP nor the modes the front end sets beside it: a
// stop leaves the window's modes and gives the settings back, and a continue, after either stop,
// sets the window's settings again. Needs the window's modes set.
void TakeOverStops();

// Whether the program continued after a stop since the last look; the look takes it. The
// terminal then shows what the shell left on it, in the modes the shell left: the front end sets
// the window's modes again and draws it afresh.
bool TakeContinued();

}  // namespace console
