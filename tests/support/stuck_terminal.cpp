/*
 * Runs a program on a pseudo-terminal whose far side the test holds, so the test decides when
 * output is taken and when it piles up until writes block. The constructor opens the terminal,
 * saves its settings and forks; the waiting methods then work through the non-blocking master side
 * and gather what they read in drawn_. Whether the program is stuck or waiting for a key is judged
 * from outside, by the system call it sits in. Collecting the exit status sets ended_, which tells
 * the destructor that no process is left to kill.
 */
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
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "run_program.hpp"

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLookInterval = std::chrono::milliseconds(10);

// Compares field by field, since a whole termios may hold padding; line speeds are left out.
bool SameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

void OpenTerminal(int& master, int& slave, int columns, int rows) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    // With a non-blocking master, reading an empty terminal or typing into a full queue returns at
    // once instead of hanging the test.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
}

bool InAWait(long call) {
    return call == SYS_poll || call == SYS_ppoll || call == SYS_select || call == SYS_pselect6;
}

}  // namespace

StuckTerminal::StuckTerminal(const std::string& program, int columns, int rows,
                             const std::string& term, TerminalSurroundings surroundings) {
    OpenTerminal(master_, slave_, columns, rows);
    // Read before the fork, while the program cannot yet have changed anything; SettingsRestored
    // compares against this copy.
    tcgetattr(slave_, &before_);
    if (surroundings.inputOnOtherTerminal) {
        OpenTerminal(inputMaster_, inputSlave_, columns, rows);
        tcgetattr(inputSlave_, &inputBefore_);
    }
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) {
        // Only a session leader can take a controlling terminal, so setsid comes before TIOCSCTTY.
        // The dup2 copies below do not carry close-on-exec and so outlive the exec.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(slave_, fd);
        if (inputSlave_ >= 0) dup2(inputSlave_, STDIN_FILENO);
        closefrom(STDERR_FILENO + 1);  // what the test's own runner left open counts too
        if (surroundings.nonBlocking) {
            // The flag belongs to the open description, which the fork shares with the test's
            // slave_, so NonBlocking can see it from the test's side.
            fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
        }
        if (surroundings.openFiles != 0) {
            rlimit limit{surroundings.openFiles, surroundings.openFiles};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        signal(SIGPIPE, SIG_DFL);  // the test itself ignores it
        setenv("TERM", term.c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(program.c_str(), program.c_str(), nullptr);
        // Reached only when the exec fails; WaitForExit then reports 127. _exit skips the exit
        // handlers and buffered output copied from the test.
        _exit(127);
    }
}

StuckTerminal::~StuckTerminal() {
    // Once waitpid has collected the child its number may be reused, so it must not be signalled
    // again.
    if (!ended_) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    for (int fd : {master_, slave_, inputMaster_, inputSlave_}) {
        if (fd >= 0) close(fd);
    }
}

bool StuckTerminal::WaitForText(const std::string& text, std::chrono::milliseconds bound) {
    auto deadline = Clock::now() + bound;
    // The search covers everything read so far, so text that arrived earlier counts, and so does
    // text split between two reads.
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

void StuckTerminal::Type(const std::string& keys) {
    (void)!write(inputMaster_ >= 0 ? inputMaster_ : master_, keys.data(), keys.size());
}

bool StuckTerminal::TypeUntilBlocked(const std::string& keys, std::chrono::milliseconds bound) {
    auto deadline = Clock::now() + bound;
    int timesSeenInWrite = 0;  // looks in a row that found the program in a write
    while (Clock::now() < deadline) {
        Type(keys);  // a full input queue takes nothing
        timesSeenInWrite = SystemCallOf(child_) == SYS_write ? timesSeenInWrite + 1 : 0;
        // A single look may catch a write that is just passing through. Five in a row span at
        // least four pauses of 10 ms; any other look between them sets the count back to 0.
        if (timesSeenInWrite == 5) return true;
        std::this_thread::sleep_for(kLookInterval);
    }
    return false;
}

bool StuckTerminal::ReadUntilItWaits(std::chrono::milliseconds bound) {
    auto deadline = Clock::now() + bound;
    int timesSeenWaiting = 0;  // looks in a row that found it waiting for a key
    while (Clock::now() < deadline) {
        auto call = SystemCallOf(child_);
        timesSeenWaiting = InAWait(call) ? timesSeenWaiting + 1 : 0;
        if (timesSeenWaiting == 5) return true;
        if (call == SYS_write) {
            // One piece, so that the terminal stays as full as the program left it.
            std::array<char, 4096> buffer;
            auto count = read(master_, buffer.data(), buffer.size());
            if (count > 0) drawn_.append(buffer.data(), static_cast<std::size_t>(count));
        }
        std::this_thread::sleep_for(kLookInterval);
    }
    return false;
}

long StuckTerminal::ProcessorTicks() const {
    // Fields 14 and 15 of /proc/PID/stat, behind the name in parentheses.
    std::ifstream file("/proc/" + std::to_string(child_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto fields = stat.find(')');
    if (fields == std::string::npos) return -1;
    // Skipping ") " lands on field 3, so the loop drops fields 3 to 13 and the next two numbers
    // are user and system time.
    std::istringstream rest(stat.substr(fields + 2));
    std::string field;
    for (int skip = 3; skip < 14; ++skip) rest >> field;
    long user = 0, system = 0;
    rest >> user >> system;
    return user + system;
}

std::optional<int> StuckTerminal::WaitForExit(std::chrono::milliseconds bound) {
    auto deadline = Clock::now() + bound;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            ended_ = true;
            // A program killed by SIGKILL, signal 9, gives 137. The status can be collected once;
            // a later call finds no child and returns nothing after its bound.
            return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        }
        std::this_thread::sleep_for(kLookInterval);
    }
    return std::nullopt;
}

bool StuckTerminal::SettingsRestored() const {
    termios after{};
    // Holding slave_ open lets the settings be read after the program has ended.
    if (tcgetattr(slave_, &after) != 0 || !SameSettings(before_, after)) return false;
    return inputSlave_ < 0 ||
           (tcgetattr(inputSlave_, &after) == 0 && SameSettings(inputBefore_, after));
}

bool StuckTerminal::NonBlocking() const {
    return (fcntl(slave_, F_GETFL) & O_NONBLOCK) != 0;
}

}  // namespace testing_support
