// The signals that end a process from outside it by default, for the front ends that change the
// terminal: they give it back first, then end as the signal would have ended them.
#pragma once

#include <vector>

namespace console {

// HUP, INT, QUIT, TERM, USR1, USR2, ALRM, PIPE, XCPU, XFSZ, VTALRM, PROF, POLL, PWR, STKFLT and
// the real-time signals. The faults a program causes itself (SEGV, BUS, FPE, ILL, ABRT, TRAP,
// SYS) are not among them.
const std::vector<int>& EndingSignals();

// Whether `number` still has its default action: a signal that the caller set to be ignored
// stays ignored.
bool HasDefaultAction(int number);

// Ends the process as `number` does by default. Safe inside a signal handler.
[[noreturn]] void EndAsSignal(int number);

}  // namespace console
