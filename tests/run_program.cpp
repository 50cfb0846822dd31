#include "run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe MakePipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    return {fds[0], fds[1]};
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

void AddStatusFlag(int fd, int flag) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | flag);
}

// In the child: its standard streams and limits, then the program.
[[noreturn]] void StartChild(const std::vector<std::string>& command, const RunOptions& options,
                             const Pipe& in, const Pipe& out, const Pipe& err) {
    dup2(in.read, STDIN_FILENO);
    if (options.outputPath.empty()) {
        dup2(out.write, STDOUT_FILENO);
    } else {
        int file = open(options.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0) _exit(126);
        dup2(file, STDOUT_FILENO);
    }
    dup2(err.write, STDERR_FILENO);
    signal(SIGPIPE, SIG_DFL);
    if (options.nonBlockingInput) AddStatusFlag(STDIN_FILENO, O_NONBLOCK);
    if (options.nonBlockingOutput) AddStatusFlag(STDOUT_FILENO, O_NONBLOCK);
    if (options.dataLimit != 0) {
        rlimit limit{options.dataLimit, options.dataLimit};
        setrlimit(RLIMIT_DATA, &limit);
    }
    if (options.fileSizeLimit != 0) {
        rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// How much of the input may be written by now: all of it, or, for a slow writer, the next line
// once the output has grown since the line before it went in.
struct InputPace {
    std::size_t allowed = 0;     // the input may be written up to here
    std::size_t outputSeen = 0;  // the output's size when the last allowed line was written

    std::size_t Allowed(const std::string& input, std::size_t written, std::size_t outputSize,
                        bool lineByLine) {
        if (!lineByLine) return input.size();
        if (written == allowed && outputSize > outputSeen) {
            auto end = input.find('\n', written);
            allowed = end == std::string::npos ? input.size() : end + 1;
            outputSeen = outputSize;
        }
        return allowed;
    }
};

// Whether the process sits in a write, or in a wait for its descriptors: blocked there when its
// output is not read.
bool BlockedOnOutput(pid_t process) {
    auto number = SystemCallOf(process);
    return number == SYS_write || number == SYS_poll || number == SYS_ppoll ||
           number == SYS_select || number == SYS_pselect6;
}

}  // namespace

long SystemCallOf(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/syscall");
    long number = -1;
    file >> number;
    return file ? number : -1;
}

RunResult RunProgram(const std::string& path, const std::string& input, RunOptions options) {
    return RunCommand({path}, input, options);
}

RunResult RunCommand(const std::vector<std::string>& command, const std::string& input,
                     RunOptions options) {
    signal(SIGPIPE, SIG_IGN);  // a program that ends before reading all its input must not end us
    Pipe in = MakePipe(), out = MakePipe(), err = MakePipe();
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) StartChild(command, options, in, out, err);
    CloseFd(in.read);
    CloseFd(out.write);
    CloseFd(err.write);
    if (!options.outputPath.empty()) CloseFd(out.read);
    fcntl(in.write, F_SETFL, O_NONBLOCK);

    RunResult result;
    std::size_t written = 0;
    InputPace pace;
    bool signalSent = false;
    bool reading = true;  // standard output is still read
    Clock::time_point signalledAt;
    if (input.empty() && options.closeInput) CloseFd(in.write);
    auto deadline = Clock::now() + options.timeLimit;
    while ((out.read >= 0 && reading) || err.read >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        // A pending signal or a slow writer looks again every few milliseconds.
        bool looking = (options.signalWhenBlocked != 0 && !signalSent) || options.inputLineByLine;
        auto wait = looking ? std::min(left, std::chrono::milliseconds(5)) : left;
        auto allowed = pace.Allowed(input, written, result.output.size(), options.inputLineByLine);
        bool inputLeft = written < allowed;
        std::array<pollfd, 3> fds{{{reading ? out.read : -1, POLLIN, 0},
                                   {err.read, POLLIN, 0},
                                   {inputLeft ? in.write : -1, POLLOUT, 0}}};
        if (poll(fds.data(), fds.size(), static_cast<int>(wait.count())) < 0 && errno != EINTR) {
            break;
        }
        if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            auto count = write(in.write, input.data() + written, allowed - written);
            if (count > 0) written += static_cast<std::size_t>(count);
            if (count < 0 && errno != EAGAIN) written = input.size();
            if (written == input.size() && options.closeInput) CloseFd(in.write);
        }
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            std::array<char, 65536> buffer;
            bool slow = i == 0 && options.readerPause.count() > 0;
            auto count = read(fds[i].fd, buffer.data(), slow ? 4096 : buffer.size());
            auto& fd = i == 0 ? out.read : err.read;
            if (count <= 0) {
                CloseFd(fd);
                continue;
            }
            (i == 0 ? result.output : result.errors).append(buffer.data(), count);
            if (slow) std::this_thread::sleep_for(options.readerPause);
        }
        if (out.read >= 0 && result.output.size() >= options.keepOutput) {
            result.output.resize(options.keepOutput);
            CloseFd(out.read);
        }
        if (result.output.size() >= options.stopReadingAfter) reading = false;
        if (options.signalAfterOutput != 0 && !signalSent && !result.output.empty()) {
            kill(child, options.signalAfterOutput);
            signalSent = true;
        }
        if (options.signalWhenBlocked != 0 && !signalSent && BlockedOnOutput(child)) {
            kill(child, options.signalWhenBlocked);
            signalSent = true;
            signalledAt = Clock::now();
        }
    }
    CloseFd(in.write);
    CloseFd(out.read);
    CloseFd(err.read);
    if (result.timedOut) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (options.signalWhenBlocked != 0 && signalSent) {
        result.endAfterSignal =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalledAt);
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace testing_support
