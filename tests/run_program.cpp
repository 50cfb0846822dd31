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
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    return {fds[0], fds[1]};
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

RunResult RunProgram(const std::string& path, const std::string& input, RunOptions options) {
    return RunCommand({path}, input, options);
}

RunResult RunCommand(const std::vector<std::string>& command, const std::string& input,
                     RunOptions options) {
    signal(SIGPIPE, SIG_IGN);  // a program that ends before reading all its input must not end us
    Pipe in = MakePipe(), out = MakePipe(), err = MakePipe();
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(in.read, STDIN_FILENO);
        dup2(out.write, STDOUT_FILENO);
        dup2(err.write, STDERR_FILENO);
        signal(SIGPIPE, SIG_DFL);
        if (options.dataLimit != 0) {
            rlimit limit{options.dataLimit, options.dataLimit};
            setrlimit(RLIMIT_DATA, &limit);
        }
        std::vector<char*> argv;
        for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    CloseFd(in.read);
    CloseFd(out.write);
    CloseFd(err.write);
    fcntl(in.write, F_SETFL, O_NONBLOCK);

    RunResult result;
    std::size_t written = 0;
    bool signalSent = false;
    if (input.empty() && options.closeInput) CloseFd(in.write);
    auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
    while (out.read >= 0 || err.read >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        bool inputLeft = written < input.size();
        std::array<pollfd, 3> fds{{{out.read, POLLIN, 0},
                                   {err.read, POLLIN, 0},
                                   {inputLeft ? in.write : -1, POLLOUT, 0}}};
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) {
            break;
        }
        if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            auto count = write(in.write, input.data() + written, input.size() - written);
            if (count > 0) written += static_cast<std::size_t>(count);
            if (count < 0 && errno != EAGAIN) written = input.size();
            if (written == input.size() && options.closeInput) CloseFd(in.write);
        }
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            std::array<char, 65536> buffer;
            auto count = read(fds[i].fd, buffer.data(), buffer.size());
            auto& fd = i == 0 ? out.read : err.read;
            if (count <= 0) {
                CloseFd(fd);
                continue;
            }
            (i == 0 ? result.output : result.errors).append(buffer.data(), count);
        }
        if (out.read >= 0 && result.output.size() >= options.keepOutput) {
            result.output.resize(options.keepOutput);
            CloseFd(out.read);
        }
        if (options.signalAfterOutput != 0 && !signalSent && !result.output.empty()) {
            kill(child, options.signalAfterOutput);
            signalSent = true;
        }
    }
    CloseFd(in.write);
    CloseFd(out.read);
    CloseFd(err.read);
    if (result.timedOut) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace testing_support
