// A terminal that stops reading (a stuck terminal emulator, a paused remote connection) holds a
// write up for good, and ncurses retries a write that a signal broke off. So once a signal has
// asked for the end, each write to the terminal gets a second: a terminal that takes nothing in
// that time is stuck, and standard output is turned to /dev/null, where the retried write and
// all that follow it go. Until then no write is bounded, so that a terminal that its user
// paused for a while loses nothing.
#pragma once

namespace console {

// Sets the bound up: its timer signals with the first real-time signal, which becomes the
// terminal front end's own.
void MakeWriteBound();

// From now on every write to the terminal is bounded. Safe inside a signal handler.
void AskForTheEnd();

// Whether a bounded write found the terminal taking nothing.
bool TerminalStuck();

// Marks a write to the terminal (ncurses drawing, or bytes of the front end's own) for as long
// as it lives; marks may nest.
class TerminalWrite {
  public:
    TerminalWrite();
    ~TerminalWrite();
    TerminalWrite(const TerminalWrite&) = delete;
    TerminalWrite& operator=(const TerminalWrite&) = delete;
};

}  // namespace console
