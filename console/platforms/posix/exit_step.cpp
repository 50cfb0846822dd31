#include "exit_step.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform.hpp"

namespace console {

namespace {

bool exiting = false;
bool inEndStep = false;

void EndRunOnExit(int status, void*) {
    if (exiting) return;  // the console itself ended the process
    exiting = true;
    inEndStep = true;
    try {
        EndRunAtExit(status);
    } catch (const EndedInsideExit& ended) {
        inEndStep = false;
        // The exit goes on with the status it was given, which the end step ends with as a rule.
        if (ended.exitCode != (status & 0xFF)) {
            std::fflush(nullptr);
            _exit(ended.exitCode);
        }
    }
    inEndStep = false;
}

}  // namespace

bool ArrangeRunEndAtExit() {
    static bool arranged = on_exit(EndRunOnExit, nullptr) == 0;
    return arranged;
}

bool MarkProcessExiting() {
    bool already = exiting;
    exiting = true;
    return already;
}

bool EndingInsideExitStep() {
    return inEndStep;
}

}  // namespace console
