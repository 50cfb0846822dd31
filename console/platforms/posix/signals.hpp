// The signals of a POSIX process that the front ends take over: those that end a process from
// outside it by default, which a front end that changed the terminal must not let end it before
// the terminal is given back, and the faults a program causes itself.
#pragma once

#include <signal.h>

#include <vector>

namespace console {

// HUP, INT, QUIT, TERM, USR1, USR2, ALRM, PIPE, XCPU, XFSZ, VTALRM, PROF, POLL, PWR, STKFLT and
// the real-time signals: they can wait until the program looks at them.
const std::vector<int>& EndingSignals();

// SEGV, BUS, FPE, ILL, ABRT, TRAP and SYS: mostly faults the program causes itself, which cannot
// wait, so that their handler itself must give the terminal back.
const std::vector<int>& FaultSignals();

// Whether `number` still has its default action: a signal that the caller set to be ignored
// stays ignored.
bool HasDefaultAction(int number);

using SignalHandler = void (*)(int);

// Sets `handler` for signal `number`, with nothing blocked while it runs and no SA_RESTART, so
// that a blocked read or write wakes up and sees what the handler noted.
void SetSignalHandler(int number, SignalHandler handler);

// Sets `handler`, as SetSignalHandler does, for each of `numbers` that still has its default
// action, and gives back the set of those.
sigset_t SetHandlerWhereDefault(const std::vector<int>& numbers, SignalHandler handler);

// Ends the process as `number` does by default. Safe inside a signal handler.
[[noreturn]] void EndAsSignal(int number);

// Notes that the process, once the run has ended, ends as signal `number` would rather than with
// an exit code (EndProcess); the first signal noted stays. Safe inside a signal handler.
void EndAsSignalAtTheEnd(int number);

// The signal noted so; 0 for none.
int SignalToEndAs();

}  // namespace console
