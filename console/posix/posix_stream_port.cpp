#include "posix_stream_port.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "signals.hpp"
#include "terminal_echo.hpp"

namespace console {

namespace {

volatile sig_atomic_t interrupted = 0;

void NoteInterrupt(int) {
    interrupted = 1;
}

// Waits until `fd` is ready for `events`; false when the break came first. SIGINT is blocked
// from the look at the break to the wait, which takes it in: a break that comes between them
// wakes the wait instead of being noted just before a wait that nothing ends.
bool AwaitReady(int fd, short events) {
    sigset_t breakOnly, before;
    sigemptyset(&breakOnly);
    sigaddset(&breakOnly, SIGINT);
    sigprocmask(SIG_BLOCK, &breakOnly, &before);
    pollfd ready{fd, events, 0};
    while (!interrupted) {
        // Readiness, a hang-up or an error: the read or write that follows says which.
        if (ppoll(&ready, 1, nullptr, &before) >= 0 || errno != EINTR) break;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return !interrupted;
}

bool WritableNow(int fd) {
    pollfd ready{fd, POLLOUT, 0};
    return poll(&ready, 1, 0) > 0 && (ready.revents & POLLOUT) != 0;
}

// Pipes, sockets and terminals take a write only as fast as their reader reads; files and
// devices such as /dev/null take it at once.
bool WritesMayWait(int fd) {
    struct stat file {};
    return fstat(fd, &file) != 0 || S_ISFIFO(file.st_mode) || S_ISSOCK(file.st_mode) || isatty(fd);
}

// Where a write may wait, each one waits for room first and then writes only what a descriptor
// with room takes without waiting (a piece a pipe takes whole), so that the program never sits
// in a write that the break cannot end. Once the break has come, only what the descriptor takes
// without waiting is written.
WriteOutcome WriteAll(int fd, bool mayWait, std::string_view bytes) {
    while (!bytes.empty()) {
        if (interrupted ? !WritableNow(fd) : mayWait && !AwaitReady(fd, POLLOUT)) {
            return {Written::broken};
        }
        auto size =
            mayWait || interrupted ? std::min<std::size_t>(bytes.size(), PIPE_BUF) : bytes.size();
        auto count = write(fd, bytes.data(), size);
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;  // a descriptor that whoever shares it made non-blocking is waited on
        } else {
            int error = count < 0 ? errno : EIO;
            return {error == EPIPE ? Written::readerGone : Written::failed, error};
        }
    }
    return {};
}

class PosixStreamPort final : public StreamPort {
  public:
    PosixStreamPort(int inputFd, int outputFd, int errorFd)
        : inputFd_(inputFd),
          outputFd_(outputFd),
          errorFd_(errorFd),
          outputMayWait_(WritesMayWait(outputFd)),
          errorMayWait_(WritesMayWait(errorFd)) {
        SetSignalHandler(SIGINT, NoteInterrupt);
        // A reader that went away shows as EPIPE on write, which ends the run quietly; a file
        // grown to its size limit shows as EFBIG, which is said like any other failed write.
        signal(SIGPIPE, SIG_IGN);
        signal(SIGXFSZ, SIG_IGN);
        eraseByte_ = TakeOverTerminalEcho(inputFd, outputFd);
    }

    bool BreakCame() const override { return interrupted != 0; }

    bool InputReady() override {
        pollfd input{inputFd_, POLLIN, 0};
        return poll(&input, 1, 0) > 0;
    }

    // The read follows a wait that found input, so it takes what is there and does not wait.
    std::optional<std::size_t> Read(std::span<char> into) override {
        for (;;) {
            if (!AwaitReady(inputFd_, POLLIN)) return std::nullopt;
            auto count = read(inputFd_, into.data(), into.size());
            if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            return count > 0 ? static_cast<std::size_t>(count) : 0;
        }
    }

    WriteOutcome Write(Stream stream, std::string_view bytes) override {
        return stream == Stream::output ? WriteAll(outputFd_, outputMayWait_, bytes)
                                        : WriteAll(errorFd_, errorMayWait_, bytes);
    }

    std::string ProgramName() const override { return program_invocation_short_name; }

    std::string ErrorText(int error) const override { return std::strerror(error); }

    std::optional<unsigned char> EraseByte() const override { return eraseByte_; }

  private:
    int inputFd_;
    int outputFd_;
    int errorFd_;
    bool outputMayWait_;
    bool errorMayWait_;
    std::optional<unsigned char> eraseByte_;
};

}  // namespace

std::unique_ptr<StreamPort> MakePosixStreamPort(int inputFd, int outputFd, int errorFd) {
    return std::make_unique<PosixStreamPort>(inputFd, outputFd, errorFd);
}

}  // namespace console
