/*
 * Runs a program with its three standard streams on pipes and collects its output, errors and way
 * of ending in a RunResult. RunCommand feeds a fixed input while it drains both output streams;
 * Converse types each answer only once the output ends with the awaited prompt. Both start the
 * child with Spawn, loop on poll until both output pipes have closed or the deadline has passed,
 * and then call Finish, which closes what is left and reaps the child. A descriptor of -1 means
 * closed throughout, and the loops end by that mark.
 */
#include "run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace testing_support {

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe MakePipe() {
    int fds[2];
    // With O_CLOEXEC the child's spare copies of the pipe ends vanish at exec. Otherwise it would
    // hold the write end of its own input and could not see that input end. The copies made by
    // dup2 do not carry the flag and stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    return {fds[0], fds[1]};
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    // The reset makes a second call do nothing, which Finish relies on: the loops may have closed
    // some of the same ends already.
    fd = -1;
}

struct Child {
    pid_t pid = -1;
    Pipe in, out, err;  // the test's ends: write to in.write, read from out.read and err.read
};

// Starts `command` with its standard streams on pipes.
Child Spawn(const std::vector<std::string>& command, const RunOptions& options) {
    signal(SIGPIPE, SIG_IGN);  // a program that ends before reading all its input must not end us
    Child child{-1, MakePipe(), MakePipe(), MakePipe()};
    child.pid = fork();
    if (child.pid < 0) throw std::runtime_error("fork failed");
    if (child.pid == 0) {
        dup2(child.in.read, STDIN_FILENO);
        dup2(child.out.write, STDOUT_FILENO);
        dup2(child.err.write, STDERR_FILENO);
        // An ignored signal stays ignored across exec, so the default has to be put back for the
        // program under test.
        signal(SIGPIPE, SIG_DFL);
        // Set after the fork, so the limit binds only the child; 0 leaves it unlimited.
        if (options.dataLimit != 0) {
            rlimit limit{options.dataLimit, options.dataLimit};
            setrlimit(RLIMIT_DATA, &limit);
        }
        std::vector<char*> argv;
        for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, and the caller sees exit code 127 instead of an exception.
        _exit(127);
    }
    // The parent has to drop its copies of the child's ends: while it held a write end, reading
    // that pipe would not come to an end, and the loops would run on to the deadline.
    CloseFd(child.in.read);
    CloseFd(child.out.write);
    CloseFd(child.err.write);
    return child;
}

// Closes the test's ends, ends a child that ran out of time, and takes its exit status.
void Finish(Child& child, RunResult& result) {
    // All ends are closed before the wait: a child still reading then meets the end of its input,
    // and one blocked on a full output pipe gets a broken pipe instead of staying blocked.
    CloseFd(child.in.write);
    CloseFd(child.out.read);
    CloseFd(child.err.read);
    if (result.timedOut) kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    // Only one of the two applies, so the other field keeps its default.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

// The cast drops fractions: 0.9 ms left counts as 0. Callers stop at 0 or below, so poll is not
// handed a negative timeout, which would mean waiting without limit.
std::chrono::milliseconds TimeLeft(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
}

// Appends what one readable stream has to `text`; closes it at its end.
void TakeOutput(int& fd, std::string& text) {
    std::array<char, 65536> buffer;
    auto count = read(fd, buffer.data(), buffer.size());
    // The end of the stream and a read error are treated alike. Output beyond one buffer stays in
    // the pipe for the next round of poll.
    if (count <= 0) {
        CloseFd(fd);
        return;
    }
    text.append(buffer.data(), static_cast<std::size_t>(count));
}

}  // namespace

RunResult RunProgram(const std::string& path, const std::string& input, RunOptions options) {
    return RunCommand({path}, input, options);
}

RunResult RunCommand(const std::vector<std::string>& command, const std::string& input,
                     RunOptions options) {
    auto child = Spawn(command, options);
    auto& in = child.in;
    auto& out = child.out;
    auto& err = child.err;
    // A blocking write of a large input could stall while the child is itself stalled on a full
    // output pipe. Non-blocking, each write takes what fits and the loop goes on reading.
    fcntl(in.write, F_SETFL, O_NONBLOCK);

    RunResult result;
    std::size_t written = 0;
    bool signalSent = false;
    // Empty input never reaches the write branch below, so its end has to be signalled here. With
    // closeInput off, the pipe stays open until Finish.
    if (input.empty() && options.closeInput) CloseFd(in.write);
    auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
    while (out.read >= 0 || err.read >= 0) {
        auto left = TimeLeft(deadline);
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        bool inputLeft = written < input.size();
        // poll ignores an entry of -1. Once all input is written the pipe must be left out, since
        // it would keep reporting itself writable and the loop would spin.
        std::array<pollfd, 3> fds{{{out.read, POLLIN, 0},
                                   {err.read, POLLIN, 0},
                                   {inputLeft ? in.write : -1, POLLOUT, 0}}};
        // An interrupted poll leaves every revents at 0, so nothing is read or written and the
        // next round works out the time left afresh.
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) {
            break;
        }
        if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            auto count = write(in.write, input.data() + written, input.size() - written);
            if (count > 0) written += static_cast<std::size_t>(count);
            // An error other than a full pipe, such as the child having closed its input, counts
            // as everything written. The rest is dropped and the output is still collected.
            if (count < 0 && errno != EAGAIN) written = input.size();
            if (written == input.size() && options.closeInput) CloseFd(in.write);
        }
        for (int i = 0; i < 2; ++i) {
            // A closed write end may be reported as POLLHUP without POLLIN; the read then returns
            // 0 and closes our end, which is what lets the loop finish.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            TakeOutput(i == 0 ? out.read : err.read, i == 0 ? result.output : result.errors);
        }
        // A read can overshoot the limit, so the text is cut back to it: 25 bytes with a limit of
        // 10 leave 10. Later writes by the child meet a broken pipe, while its errors are still
        // collected.
        if (out.read >= 0 && result.output.size() >= options.keepOutput) {
            result.output.resize(options.keepOutput);
            CloseFd(out.read);
        }
        // Waiting for the first output makes sure that the program is already running when the
        // signal reaches it.
        if (options.signalAfterOutput != 0 && !signalSent && !result.output.empty()) {
            kill(child.pid, options.signalAfterOutput);
            signalSent = true;
        }
    }
    Finish(child, result);
    return result;
}

RunResult Converse(const std::string& path, const std::vector<Exchange>& exchanges,
                   std::chrono::milliseconds timeLimit) {
    auto child = Spawn({path}, {});
    RunResult result;
    auto deadline = std::chrono::steady_clock::now() + timeLimit;
    std::size_t next = 0;        // the exchange whose prompt is awaited
    std::size_t answeredAt = 0;  // the length of the output when the last answer was typed
    while (child.out.read >= 0 || child.err.read >= 0) {
        // The output must have grown since the last answer, or a repeated prompt would be answered
        // twice: after "> " is answered at length 2, a second "> " counts only beyond length 2.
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
    // Fewer than the exchanges given when a prompt did not come before the program ended or time
    // ran out.
    result.answered = next;
    Finish(child, result);
    return result;
}

}  // namespace testing_support
