// What the program writes to the C library's standard error while the window is up (a failed
// assertion's message, perror, a fprintf(stderr, ...) of its own) would land on the window and go
// with it: while standard error is the window's terminal it is kept instead, up to a bound, and
// written out once the terminal is given back, at every end, behind the window's last screen.
#pragma once

namespace console {

// Keeps what the C library's stderr is given from now on, when standard error is the terminal of
// standard output.
void KeepStandardErrorWhileTheWindowIsUp();

// Writes what was kept to standard error, once, and lets stderr write there itself again. Safe
// inside a signal handler.
void WriteKeptStandardError();

}  // namespace console
