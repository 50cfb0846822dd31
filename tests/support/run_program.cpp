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
#include <string>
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
    for (const auto& setting : options.environment) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv;
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

struct Child {
    pid_t pid = -1;
    Pipe in, out, err;  // the test's ends: write to in.write, read from out.read and err.read
};

// Starts `command` with its standard streams on pipes (or its output in a file).
Child Spawn(const std::vector<std::string>& command, const RunOptions& options) {
    signal(SIGPIPE, SIG_IGN);  // a program that ends before reading all its input must not end us
    Child child{-1, MakePipe(), MakePipe(), MakePipe()};
    child.pid = fork();
    if (child.pid < 0) throw std::runtime_error("fork failed");
    if (child.pid == 0) StartChild(command, options, child.in, child.out, child.err);
    CloseFd(child.in.read);
    CloseFd(child.out.write);
    CloseFd(child.err.write);
    if (!options.outputPath.empty()) CloseFd(child.out.read);
    return child;
}

// Ends a child that ran out of time, closes the test's ends, and takes its exit status. The
// child is ended first, so that it never sees its input end or its reader go.
void Finish(Child& child, RunResult& result) {
    if (result.timedOut) kill(child.pid, SIGKILL);
    CloseFd(child.in.write);
    CloseFd(child.out.read);
    CloseFd(child.err.read);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

std::chrono::milliseconds TimeLeft(Clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
}

// Appends what one readable stream has to `text`; closes it at its end.
void TakeOutput(int& fd, std::string& text) {
    std::array<char, 65536> buffer;
    auto count = read(fd, buffer.data(), buffer.size());
    if (count <= 0) {
        CloseFd(fd);
        return;
    }
    text.append(buffer.data(), static_cast<std::size_t>(count));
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

long ComputedMilliseconds(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string field;
    // The name, the second field, is in parentheses and may hold blanks: read past it.
    if (!std::getline(stat, field, ')')) return -1;
    long userTicks = 0;
    long systemTicks = 0;
    for (int number = 3; number <= 15 && stat >> field; ++number) {
        if (number == 14) userTicks = std::stol(field);
        if (number == 15) systemTicks = std::stol(field);
    }
    return (userTicks + systemTicks) * 1000 / sysconf(_SC_CLK_TCK);
}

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
    auto child = Spawn(command, options);
    auto& in = child.in;
    auto& out = child.out;
    auto& err = child.err;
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
        auto left = TimeLeft(deadline);
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        // A pending signal or a slow writer looks again every few milliseconds.
        bool looking =
            ((options.signalWhenBlocked != 0 || options.signalWhenComputing != 0) && !signalSent) ||
            options.inputLineByLine;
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
        for (std::size_t i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            std::array<char, 65536> buffer;
            bool slow = i == 0 && options.readerPause.count() > 0;
            auto count = read(fds[i].fd, buffer.data(), slow ? 4096 : buffer.size());
            auto& fd = i == 0 ? out.read : err.read;
            if (count <= 0) {
                CloseFd(fd);
                continue;
            }
            (i == 0 ? result.output : result.errors)
                .append(buffer.data(), static_cast<std::size_t>(count));
            if (slow) std::this_thread::sleep_for(options.readerPause);
        }
        if (out.read >= 0 && result.output.size() >= options.keepOutput) {
            result.output.resize(options.keepOutput);
            CloseFd(out.read);
        }
        if (result.output.size() >= options.stopReadingAfter) reading = false;
        if (options.signalAfterOutput != 0 && !signalSent && !result.output.empty()) {
            kill(child.pid, options.signalAfterOutput);
            signalSent = true;
        }
        if (options.signalWhenBlocked != 0 && !signalSent && BlockedOnOutput(child.pid)) {
            kill(child.pid, options.signalWhenBlocked);
            signalSent = true;
            signalledAt = Clock::now();
        }
        if (options.signalWhenComputing != 0 && !signalSent &&
            ComputedMilliseconds(child.pid) >= 200) {
            kill(child.pid, options.signalWhenComputing);
            signalSent = true;
            signalledAt = Clock::now();
        }
    }
    Finish(child, result);
    if ((options.signalWhenBlocked != 0 || options.signalWhenComputing != 0) && signalSent) {
        result.endAfterSignal =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalledAt);
    }
    return result;
}

RunResult Converse(const std::string& path, const std::vector<Exchange>& exchanges,
                   std::chrono::milliseconds timeLimit) {
    auto child = Spawn({path}, {});
    RunResult result;
    auto deadline = Clock::now() + timeLimit;
    std::size_t next = 0;        // the exchange whose prompt is awaited
    std::size_t answeredAt = 0;  // the length of the output when the last answer was typed
    while (child.out.read >= 0 || child.err.read >= 0) {
        bool prompted = next < exchanges.size() && result.output.size() > answeredAt &&
                        result.output.ends_with(exchanges[next].prompt);
        if (prompted) {
            answeredAt = result.output.size();
            const auto& answer = exchanges[next++].answer;
            if (write(child.in.write, answer.data(), answer.size()) !=
                static_cast<ssize_t>(answer.size())) {
                break;
            }
            continue;
        }
        auto left = TimeLeft(deadline);
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        std::array<pollfd, 2> fds{{{child.out.read, POLLIN, 0}, {child.err.read, POLLIN, 0}}};
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) {
            break;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
            TakeOutput(child.out.read, result.output);
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR))
            TakeOutput(child.err.read, result.errors);
    }
    result.answered = next;
    Finish(child, result);
    return result;
}

}  // namespace testing_support
