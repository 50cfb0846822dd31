/*
 * Switches the terminal to unechoed, key-at-a-time input. The old settings are saved first, then
 * the exit and signal handlers that restore them go in, and the change comes last, so that an end
 * at any moment after it finds them ready.
 */
#include "terminal_echo.hpp"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "signals.hpp"
#include "terminal_settings.hpp"

namespace console {

namespace {

void GiveBackAndEnd(int number) {
    GiveTerminalSettingsBack();
    EndAsSignal(number);
}

}  // namespace

std::optional<unsigned char> TakeOverTerminalEcho(int inputFd, int outputFd) {
    if (!OneTerminal(inputFd, outputFd) || !SaveTerminalSettings(inputFd)) return std::nullopt;
    std::atexit(GiveTerminalSettingsBack);
    SetHandlerWhereDefault(EndingSignals(), GiveBackAndEnd);
    SetHandlerWhereDefault(FaultSignals(), GiveBackAndEnd);
    termios own{};
    tcgetattr(inputFd, &own);
    auto erase = own.c_cc[VERASE];
    own.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    // With ICANON off, a read waits for one byte, without a time limit.
    own.c_cc[VMIN] = 1;
    own.c_cc[VTIME] = 0;
    if (tcsetattr(inputFd, TCSANOW, &own) != 0) return std::nullopt;
    // While the program is stopped, the shell has the terminal as it was.
    SaveOwnSettings(inputFd);
    GiveTerminalBackForStops({});
    return erase;
}

}  // namespace console
