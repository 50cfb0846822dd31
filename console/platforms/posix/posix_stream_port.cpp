#include "posix_stream_port.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "program_stops.hpp"
#include "signals.hpp"
#include "terminal_echo.hpp"

namespace console {

namespace {

volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t endAsked = 0;  // a signal that ends the process came
sigset_t takenOver;                  // SIGINT and the ending signals the port handles

// A program that computes without calling the console is stopped where it stands for both.
void NoteInterrupt(int) {
    int errorBefore = errno;
    interrupted = 1;
    AskToStopTheProgram(StopReason::endingSignal);
    errno = errorBefore;
}

void NoteEndingSignal(int number) {
    int errorBefore = errno;
    EndAsSignalAtTheEnd(number);
    endAsked = 1;
    AskToStopTheProgram(StopReason::endingSignal);
    errno = errorBefore;
}

bool Interrupted() {
    return interrupted || endAsked;
}

// Every signal that ends a process by default, but the break's, the stops' own and those the
// port ignores, writes out what was written before the process ends as it would.
void TakeOverEndingSignals() {
    std::vector<int> ending;
    for (int number : EndingSignals()) {
        if (number != SIGINT && number != SIGPIPE && number != SIGXFSZ) ending.push_back(number);
    }
    takenOver = SetHandlerWhereDefault(ending, NoteEndingSignal);
    SetSignalHandler(SIGINT, NoteInterrupt);
    sigaddset(&takenOver, SIGINT);
}

// Waits until `fd` is ready for `events`; false when the break or an end asked for came first.
// The signals are blocked from the look at them to the wait, which takes them in: one that comes
// between them wakes the wait instead of being noted just before a wait that nothing ends.
bool AwaitReady(int fd, short events) {
    sigset_t before;
    sigprocmask(SIG_BLOCK, &takenOver, &before);
    pollfd ready{fd, events, 0};
    while (!Interrupted()) {
        // Readiness, a hang-up or an error: the read or write that follows says which.
        if (ppoll(&ready, 1, nullptr, &before) >= 0 || errno != EINTR) break;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return !Interrupted();
}

bool WritableNow(int fd) {
    pollfd ready{fd, POLLOUT, 0};
    return poll(&ready, 1, 0) > 0 && (ready.revents & POLLOUT) != 0;
}

// A descriptor written to, with what is known of how much it takes without waiting.
struct Output {
    int fd = -1;
    bool mayWait = false;       // a pipe, a socket or a terminal, taking only what its reader reads
    std::size_t emptyRoom = 0;  // what it takes at once when it holds nothing: a pipe's capacity
};

Output OutputOn(int fd) {
    struct stat file {};
    if (fstat(fd, &file) != 0) return {fd, true, 0};
    Output output{fd, S_ISFIFO(file.st_mode) || S_ISSOCK(file.st_mode) || isatty(fd), 0};
#ifdef F_GETPIPE_SZ
    if (S_ISFIFO(file.st_mode))
        output.emptyRoom = static_cast<std::size_t>(std::max(fcntl(fd, F_GETPIPE_SZ), 0));
#endif
    return output;
}

// How much `output` takes without waiting, as far as can be known now; 0 when unknown.
std::size_t RoomNow(const Output& output) {
    if (!output.mayWait) return SIZE_MAX;
    int queued = 0;
    bool empty = output.emptyRoom > 0 && ioctl(output.fd, FIONREAD, &queued) == 0 && queued == 0;
    return empty ? output.emptyRoom : 0;
}

// Writes only what the descriptor takes without waiting: what is known to fit, or else, once a
// wait has found room, a piece a pipe takes whole. So the program never sits in a write that the
// break cannot end. Once the break or an end asked for has come, there is no more waiting.
WriteOutcome WriteAll(const Output& output, std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t room = Interrupted() ? 0 : RoomNow(output);
        if (room == 0) {
            if (Interrupted() ? !WritableNow(output.fd) : !AwaitReady(output.fd, POLLOUT)) {
                return {Written::broken};
            }
            room = PIPE_BUF;
        }
        auto count = write(output.fd, bytes.data(), std::min(bytes.size(), room));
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
        : inputFd_(inputFd), output_(OutputOn(outputFd)), errors_(OutputOn(errorFd)) {
        TakeOverEndingSignals();
        // A reader that went away shows as EPIPE on write, which ends the run quietly; a file
        // grown to its size limit shows as EFBIG, which is said like any other failed write.
        signal(SIGPIPE, SIG_IGN);
        signal(SIGXFSZ, SIG_IGN);
        eraseByte_ = TakeOverTerminalEcho(inputFd, outputFd);
    }

    bool BreakCame() const override { return interrupted != 0; }
    bool EndAsked() const override { return endAsked != 0; }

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
        return WriteAll(stream == Stream::output ? output_ : errors_, bytes);
    }

    std::string ProgramName() const override { return program_invocation_short_name; }

    std::string ErrorText(int error) const override { return std::strerror(error); }

    std::optional<unsigned char> EraseByte() const override { return eraseByte_; }

  private:
    int inputFd_;
    Output output_;
    Output errors_;
    std::optional<unsigned char> eraseByte_;
};

}  // namespace

std::unique_ptr<StreamPort> MakePosixStreamPort(int inputFd, int outputFd, int errorFd) {
    return std::make_unique<PosixStreamPort>(inputFd, outputFd, errorFd);
}

}  // namespace console
