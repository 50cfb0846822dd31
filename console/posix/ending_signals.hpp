// The signals that end a process from outside it by default, for the front ends that change the
// terminal: they give it back first, then end as the signal would have ended them.
#pragma once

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

// Ends the process as `number` does by default. Safe inside a signal handler.
[[noreturn]] void EndAsSignal(int number);

}  // namespace console
