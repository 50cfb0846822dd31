// A terminal that stops reading (a stuck terminal emulator, a paused remote connection) holds a
// write up for good, and ncurses retries a write that a signal broke off. So once a signal has
// asked for the end, each write to the terminal gets a second: a terminal that takes nothing in
// that time is stuck, and standard output (and standard error, where it is the same terminal) is
// turned to /dev/null, where the retried write and all that follow it go. Until then no write is
// bounded, so that a terminal that its user paused for a while loses nothing.
#pragma once

namespace console {

// Sets the bound up: its timer signals with the first real-time signal, which becomes the
// terminal front end's own. /dev/null is opened here, before anything else of the front end's,
// so that the bound holds however few descriptors the process may have.
void MakeWriteBound();

// From now on every write to the terminal is bounded. Safe inside a signal handler.
void AskForTheEnd();

// Whether a signal has asked for the end.
bool EndAsked();

// Whether a bounded write found the terminal taking nothing.
bool TerminalStuck();

// The front end found the terminal taking nothing some other way: what is left goes nowhere.
void TreatTerminalAsStuck();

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
