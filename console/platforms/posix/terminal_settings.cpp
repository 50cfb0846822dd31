#include "terminal_settings.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "signals.hpp"

namespace console {

namespace {

termios savedSettings{};
int savedFd = -1;  // the terminal whose settings were saved; -1 while none is
termios ownSettings{};
int ownFd = -1;  // the terminal whose own settings were saved; -1 while none is

// The status flags of the standard descriptors that a run made blocking, to be given back.
struct SavedFlags {
    int fd = -1;
    int flags = 0;
};
std::array<SavedFlags, 3> savedFlags{};

StopSteps stopSteps;

void SetOwnSettingsAgain() {
    if (ownFd >= 0) tcsetattr(ownFd, TCSANOW, &ownSettings);
    for (const auto& saved : savedFlags) {
        if (saved.fd >= 0) fcntl(saved.fd, F_SETFL, saved.flags & ~O_NONBLOCK);
    }
}

// Both handlers keep errno as they found it, for the code they interrupted.
void Continued(int) {
    int errorBefore = errno;
    SetOwnSettingsAgain();
    if (stopSteps.afterContinue != nullptr) stopSteps.afterContinue();
    errno = errorBefore;
}

void Stopping(int number) {
    int errorBefore = errno;
    if (stopSteps.beforeStop != nullptr) stopSteps.beforeStop();
    GiveTerminalSettingsBack();
    // Stops as the signal does by default; where nobody could continue it (an orphaned process
    // group), the kernel drops the signal and the run goes on at once.
    signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
    sigprocmask(SIG_BLOCK, &only, nullptr);
    SetSignalHandler(number, Stopping);
    Continued(SIGCONT);
    errno = errorBefore;
}

}  // namespace

bool OneTerminal(int inputFd, int outputFd) {
    struct stat input {
    }, output{};
    return isatty(inputFd) && isatty(outputFd) && fstat(inputFd, &input) == 0 &&
           fstat(outputFd, &output) == 0 && input.st_rdev == output.st_rdev;
}

bool SaveTerminalSettings(int fd) {
    if (tcgetattr(fd, &savedSettings) != 0) return false;
    savedFd = fd;
    return true;
}

void KeepBlockingForTheRun(int fd) {
    if (fd < 0 || fd >= static_cast<int>(savedFlags.size())) return;
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_NONBLOCK) == 0) return;
    savedFlags[static_cast<std::size_t>(fd)] = {fd, flags};
    fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

void GiveTerminalSettingsBack() {
    if (savedFd >= 0) tcsetattr(savedFd, TCSANOW, &savedSettings);
    for (const auto& saved : savedFlags) {
        if (saved.fd >= 0) fcntl(saved.fd, F_SETFL, saved.flags);
    }
}

void ForgetTerminalSettings() {
    savedFd = -1;
    ownFd = -1;
    for (auto& saved : savedFlags) saved.fd = -1;
}

void SaveOwnSettings(int fd) {
    if (tcgetattr(fd, &ownSettings) == 0) ownFd = fd;
}

void GiveTerminalBackForStops(StopSteps steps) {
    struct sigaction current {};
    if (sigaction(SIGTSTP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    stopSteps = steps;
    SetSignalHandler(SIGTSTP, Stopping);
    SetSignalHandler(SIGCONT, Continued);
}

}  // namespace console
