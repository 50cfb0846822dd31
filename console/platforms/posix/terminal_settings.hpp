// The settings of the terminal that a front end changes (raw input, no echo, a blocking
// description), saved before the change and given back at every end: by the front end, at the
// process's exit, and from a signal handler, which can ask nothing of the front end. A stop
// gives them back for as long as it lasts.
#pragma once

namespace console {

// Whether the two descriptors are one and the same terminal.
bool OneTerminal(int inputFd, int outputFd);

// Saves the settings of terminal `fd`, to be given back to it; false when `fd` is no terminal.
bool SaveTerminalSettings(int fd);

// Makes the description of `fd` blocking for the run, when whoever shares it made it
// non-blocking, and gives it back as it was with the settings: a front end whose writes a
// library makes cannot wait for a terminal that takes nothing any other way.
void KeepBlockingForTheRun(int fd);

// Forgets the saved settings, in a child process, whose end must not change the parent's
// terminal. Safe inside a signal handler.
void ForgetTerminalSettings();

// Gives the saved settings back at once: output still on its way to a terminal that may have
// stopped reading must not hold the end up. Nothing when none were saved. Safe inside a signal
// handler.
void GiveTerminalSettingsBack();

// The settings the front end runs with, saved once it has set them, to be set again when the
// program continues after a stop.
void SaveOwnSettings(int fd);

// What a stop and a continue do beyond the settings, inside their signal handlers.
struct StopSteps {
    void (*beforeStop)() = nullptr;     // gives the rest of the terminal back
    void (*afterContinue)() = nullptr;  // notes that the terminal is to be taken again
};

// Takes SIGTSTP and SIGCONT over, unless SIGTSTP is ignored: a stop gives the saved settings
// back before the process stops, and a continue, after SIGTSTP or after SIGSTOP (which no handler
// sees), sets the front end's own settings again.
void GiveTerminalBackForStops(StopSteps steps);

}  // namespace console
