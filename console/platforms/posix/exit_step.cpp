// A program that leaves main without StopProgram still gets the console's end step: glibc's
// on_exit hands the handler the exit status, which the end step then ends the process with.
#include "exit_step.hpp"

#include <cstdlib>

#include "platform.hpp"

namespace console {

namespace {

bool exiting = false;

void EndRunOnExit(int status, void*) {
    if (exiting) return;  // the console itself ended the process
    exiting = true;
    EndRunAtExit(status);
}

}  // namespace

void ArrangeRunEndAtExit() {
    static bool arranged = false;
    if (!arranged) arranged = on_exit(EndRunOnExit, nullptr) == 0;
}

bool MarkProcessExiting() {
    bool already = exiting;
    exiting = true;
    return already;
}

}  // namespace console
