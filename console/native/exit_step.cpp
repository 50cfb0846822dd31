// A program that leaves main without StopProgram still gets the console's end step: glibc's
// on_exit hands the handler the exit status, which the end step then ends the process with.
#include "native/exit_step.hpp"

#include <cstdlib>

#include "console_state.hpp"
#include "process_end.hpp"

namespace console {

namespace {

bool exiting = false;

void EndStepOnExit(int status, void*) {
    if (exiting) return;  // the console itself ended the process
    exiting = true;
    EndAtExit(status);
}

}  // namespace

void EndStepAtExit() {
    static bool arranged = false;
    if (!arranged) arranged = on_exit(EndStepOnExit, nullptr) == 0;
}

bool BeginExit() {
    bool already = exiting;
    exiting = true;
    return already;
}

}  // namespace console
