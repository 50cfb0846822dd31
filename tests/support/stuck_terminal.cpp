#include "stuck_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "run_program.hpp"

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLookInterval = std::chrono::milliseconds(10);

bool SameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

StuckTerminal::StuckTerminal(const std::string& program, int columns, int rows,
                             const std::string& term) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    tcgetattr(slave_, &before_);
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) {
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(slave_, fd);
        close(master_);
        close(slave_);
        signal(SIGPIPE, SIG_DFL);  // the test itself ignores it
        setenv("TERM", term.c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(program.c_str(), program.c_str(), nullptr);
        _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

StuckTerminal::~StuckTerminal() {
    if (!ended_) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    close(master_);
    close(slave_);
}

bool StuckTerminal::WaitForText(const std::string& text, std::chrono::milliseconds bound) {
    auto deadline = Clock::now() + bound;
    while (drawn_.find(text) == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        std::array<char, 4096> buffer;
        auto count = read(master_, buffer.data(), buffer.size());
        if (count > 0) drawn_.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return true;
}

bool StuckTerminal::TypeUntilBlocked(const std::string& keys, std::chrono::milliseconds bound) {
    auto deadline = Clock::now() + bound;
    int timesSeenInWrite = 0;  // looks in a row that found the program in a write
    while (Clock::now() < deadline) {
        (void)!write(master_, keys.data(), keys.size());  // a full input queue takes nothing
        timesSeenInWrite = SystemCallOf(child_) == SYS_write ? timesSeenInWrite + 1 : 0;
        if (timesSeenInWrite == 5) return true;
        std::this_thread::sleep_for(kLookInterval);
    }
    return false;
}

std::optional<int> StuckTerminal::WaitForExit(std::chrono::milliseconds bound) {
    auto deadline = Clock::now() + bound;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            ended_ = true;
            return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        }
        std::this_thread::sleep_for(kLookInterval);
    }
    return std::nullopt;
}

bool StuckTerminal::SettingsRestored() const {
    termios after{};
    return tcgetattr(slave_, &after) == 0 && SameSettings(before_, after);
}

}  // namespace testing_support
