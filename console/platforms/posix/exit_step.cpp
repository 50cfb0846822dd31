#include "exit_step.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform.hpp"
#include "signals.hpp"
#include "terminal_settings.hpp"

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
        // An end step that returned leaves the exit to go on; a signal that asked for the end
        // still ends the process as it would have.
        if (int signal = SignalToEndAs()) {
            std::fflush(nullptr);
            GiveTerminalSettingsBack();
            EndAsSignal(signal);
        }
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
