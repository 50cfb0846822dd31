#include "terminal_settings.hpp"

#include <termios.h>

namespace console {

namespace {
termios savedSettings{};
int savedFd = -1;  // the terminal whose settings were saved; -1 while none is
}  // namespace

bool SaveTerminalSettings(int fd) {
    if (tcgetattr(fd, &savedSettings) != 0) return false;
    savedFd = fd;
    return true;
}

void GiveTerminalSettingsBack() {
    if (savedFd >= 0) tcsetattr(savedFd, TCSANOW, &savedSettings);
}

}  // namespace console
