#include "posix_stream_port.hpp"

#include <poll.h>
#include <signal.h>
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

// A descriptor that whoever shares it made non-blocking answers EAGAIN while it has no room or
// no input: waits until it is ready for `events`; false when a SIGINT broke off the wait.
bool AwaitReady(int fd, short events) {
    pollfd ready{fd, events, 0};
    while (!interrupted) {
        if (poll(&ready, 1, -1) >= 0 || errno != EINTR) return true;
    }
    return false;
}

bool WritableNow(int fd) {
    pollfd ready{fd, POLLOUT, 0};
    return poll(&ready, 1, 0) > 0 && (ready.revents & POLLOUT) != 0;
}

// Once a SIGINT has come, only what the descriptor takes without waiting is written, in pieces
// a pipe takes whole.
WriteOutcome WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        if (interrupted && !WritableNow(fd)) return {Written::broken};
        auto size = interrupted ? std::min<std::size_t>(bytes.size(), PIPE_BUF) : bytes.size();
        auto count = write(fd, bytes.data(), size);
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!AwaitReady(fd, POLLOUT)) return {Written::broken};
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
        : inputFd_(inputFd), outputFd_(outputFd), errorFd_(errorFd) {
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

    std::optional<std::size_t> Read(std::span<char> into) override {
        for (;;) {
            auto count = read(inputFd_, into.data(), into.size());
            if (count < 0 && errno == EINTR) {
                if (interrupted) return std::nullopt;
                continue;
            }
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!AwaitReady(inputFd_, POLLIN)) return std::nullopt;
                continue;
            }
            return count > 0 ? static_cast<std::size_t>(count) : 0;
        }
    }

    WriteOutcome Write(Stream stream, std::string_view bytes) override {
        return WriteAll(stream == Stream::output ? outputFd_ : errorFd_, bytes);
    }

    std::string ProgramName() const override { return program_invocation_short_name; }

    std::string ErrorText(int error) const override { return std::strerror(error); }

    std::optional<unsigned char> EraseByte() const override { return eraseByte_; }

  private:
    int inputFd_;
    int outputFd_;
    int errorFd_;
    std::optional<unsigned char> eraseByte_;
};

}  // namespace

std::unique_ptr<StreamPort> MakePosixStreamPort(int inputFd, int outputFd, int errorFd) {
    return std::make_unique<PosixStreamPort>(inputFd, outputFd, errorFd);
}

}  // namespace console
