// A program that computes in its own code for as long as it likes, with no console operation,
// is still stopped: by the break key, by a signal that ends the run, and by keys typed meanwhile,
// which an output operation would have taken. Each of them, as it is noted, asks for a stop; a
// short while later, unless a console operation took it first, a timer's signal interrupts the
// program's thread, and where that finds the program in its own code (not inside the console,
// and not inside a library, which may hold a lock the end needs) the console takes what waits
// as an output operation would (TakeWhatWaitsWhereTheProgramStands, platform.hpp): the break
// ends the run with the inactive window, a closing signal ends it at once, typed keys wait for
// the next read. In a library the stop is tried again every little while; after two seconds of
// that it is taken all the same, since a program that stays inside a library that long is
// waiting in a system call, which holds no lock.
#pragma once

namespace console {

// Sets the stops up for the calling thread, the program's: its timer, the handler of the timer's
// signal (on the fault stack, fault_reports.hpp) and where the program's own code lies. Once per
// process; false when the system has no such timer, and nothing is stopped so.
bool PrepareStops();

// What asks for a stop.
enum class StopReason : unsigned char {
    keysTyped,     // looked for once
    endingSignal,  // looked for until the run ends
};

// Asks for a stop, soon. Safe inside a signal handler.
void AskToStopTheProgram(StopReason reason);

// The signal the stops' timer interrupts the program with, which the ending signals' handlers
// must leave alone.
int StopSignal();

}  // namespace console
