// What the terminal sends, and the signals that stand for keys, as the window policy reads them
// (window_front_end.hpp): SIGINT is the break key and the ending signals close the window while
// the program runs; a paste's keys wait for the program's reads, whole; keys are looked for
// while output runs at a flag that SIGIO sets (input_arrivals.hpp), or by a poll of the terminal.
#pragma once

#include "key_reader.hpp"
#include "terminal_probe.hpp"
#include "window_front_end.hpp"

namespace console {

class TerminalInputSource {
  public:
    // Sets the watch for arrivals up, where the terminal can be watched so.
    void Prepare();

    // Reads for `reading`, waiting up to `waitMs`. A continue after a stop is the front end's
    // to take before.
    WindowInput Read(int waitMs, Reading reading);

    // Keys are read from now on, not looked for while output runs.
    void StopWatchingArrivals();
    // Keys are looked for from now on, at the arrivals' signal where it can be had.
    void WatchArrivals();
    // ncurses may have read a new size of the terminal with what it drew.
    void Drawn() { cursesMayHoldInput_ = true; }
    // An end that a signal asked for may find a terminal that reads nothing: whether it reads is
    // asked before the end waits for an answer.
    void AskWhetherTheTerminalReads();

  private:
    enum class Got { key, pasted, dropped, statusAnswer, nothing, gone };

    WindowInput ReadForWait(int waitMs);
    WindowInput Look();
    WindowInput ReadForAnswer(int waitMs);
    Got ReadTerminal(int waitMs, TerminalInput& input);
    bool InputMayWait();

    bool cursesMayHoldInput_ = false;  // ncurses may have input that a poll of the terminal misses
    bool arrivalsWatchable_ = false;   // the kernel can signal arrivals of input
    bool arrivalsWatched_ = false;     // and does so now
    KeyReader reader_;
    WaitingKeys waiting_;  // a paste's keys, and keys typed behind them
    StatusProbe probe_;
};

}  // namespace console
