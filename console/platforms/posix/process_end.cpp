// Kept in a file of its own: a harness that runs a whole program inside its own process links
// its own EndProcess in place of this one.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "exit_step.hpp"
#include "platform.hpp"
#include "signals.hpp"
#include "terminal_settings.hpp"

namespace console {

void EndProcess(int exitCode) {
    // A signal asked for the end: the process ends as it would have, once what the C library
    // holds is written.
    if (int signal = SignalToEndAs()) {
        std::fflush(nullptr);
        GiveTerminalSettingsBack();
        EndAsSignal(signal);
    }
    // Inside the exit's own end step, the exit goes on once the step returns (exit_step.hpp).
    if (EndingInsideExitStep()) throw EndedInsideExit{exitCode};
    // Inside the exit handlers a second exit is undefined: flush what the C library holds and go.
    if (MarkProcessExiting()) {
        std::fflush(nullptr);
        _exit(exitCode);
    }
    std::exit(exitCode);
}

}  // namespace console
