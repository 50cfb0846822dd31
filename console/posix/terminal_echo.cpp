/*
 * Turns off echo and line editing on a terminal that serves as both input and output, and hands
 * the caller that terminal's erase character. The old settings are read first, and the exit hook
 * and signal handlers that restore them are in place before anything changes. Both find what to
 * restore in the two variables the file shares.
 */
#include "terminal_echo.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "ending_signals.hpp"

namespace console {

namespace {

termios savedSettings{};
int terminalFd = -1;  // the terminal whose settings were changed; -1 while none is

// Safe inside a signal handler. TCSANOW: output still on its way must not hold the end up.
void GiveSettingsBack() {
    if (terminalFd >= 0) tcsetattr(terminalFd, TCSANOW, &savedSettings);
}

void GiveBackAndEnd(int number) {
    GiveSettingsBack();
    EndAsSignal(number);
}

bool OneTerminal(int inputFd, int outputFd) {
    struct stat input {
    }, output{};
    return isatty(inputFd) && isatty(outputFd) && fstat(inputFd, &input) == 0 &&
           fstat(outputFd, &output) == 0 && input.st_rdev == output.st_rdev;
}

}  // namespace

std::optional<unsigned char> TakeOverTerminalEcho(int inputFd, int outputFd) {
    if (!OneTerminal(inputFd, outputFd) || tcgetattr(inputFd, &savedSettings) != 0) {
        return std::nullopt;
    }
    // Set only once the settings have been read, since GiveSettingsBack takes a descriptor of 0 or
    // more as leave to write them.
    terminalFd = inputFd;
    std::atexit(GiveSettingsBack);
    struct sigaction action {};
    action.sa_handler = GiveBackAndEnd;
    sigemptyset(&action.sa_mask);
    for (const auto* signals : {&EndingSignals(), &FaultSignals()}) {
        for (int number : *signals) {
            if (HasDefaultAction(number)) sigaction(number, &action, nullptr);
        }
    }
    termios own = savedSettings;
    own.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    // Outside line mode, a read waits for one byte with no time limit.
    own.c_cc[VMIN] = 1;
    own.c_cc[VTIME] = 0;
    if (tcsetattr(inputFd, TCSANOW, &own) != 0) return std::nullopt;
    return savedSettings.c_cc[VERASE];
}

}  // namespace console
