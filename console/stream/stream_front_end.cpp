#include "stream_front_end.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "key_rules.hpp"
#include "platform.hpp"
#include "signals.hpp"
#include "terminal_echo.hpp"

namespace console {

namespace {

volatile sig_atomic_t interrupted = 0;

void NoteInterrupt(int) {
    interrupted = 1;
}

void InstallSignalHandling() {
    SetSignalHandler(SIGINT, NoteInterrupt);
    // A reader that went away shows as EPIPE on write, which ends the run quietly; a file grown
    // to its size limit shows as EFBIG, which is said like any other failed write.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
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

enum class Written : unsigned char { all, broken, readerGone, failed };

struct WriteOutcome {
    Written how = Written::all;
    int error = 0;  // errno of a failed write
};

// Writes all of `bytes`, waiting while the descriptor takes nothing. Once a SIGINT has come, it
// writes only what the descriptor takes without waiting, in pieces a pipe takes whole, so that
// nobody who stops reading can hold the break up.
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

// The one line that says a write failed, e.g. "tailprune: cannot write the output: No space
// left on device".
void SayFailedWrite(int errorFd, int error) {
    std::string line = program_invocation_short_name;
    line += ": cannot write the output: ";
    line += std::strerror(error);
    line += "\n";
    WriteAll(errorFd, line);
}

// Output is buffered until a read would have to wait for input, an end, or a full buffer. Every
// piece of output is at most one screen line long, so it always fits.
constexpr std::size_t kOutputBufferSize = 1 << 16;

class StreamFrontEnd final : public FrontEnd {
  public:
    StreamFrontEnd(int inputFd, int outputFd, int errorFd)
        : inputFd_(inputFd), outputFd_(outputFd), errorFd_(errorFd) {
        InstallSignalHandling();
        eraseByte_ = TakeOverTerminalEcho(inputFd, outputFd);
    }

    // Input is read only while the console waits, and the break is a signal that sets a flag.
    bool KeysArriveWhileOutputRuns() const override { return false; }

    void ShowWindow(std::string_view) override {}

    void Changed(const Screen&, const PutEffect& effect) override {
        Append(effect.placed);
        if (effect.lineFeed != LineFeed::none) Append("\n");
        if (effect.erased) Append("\b \b");
        if (effect.bell) Append("\a");
    }

    void ScreenCleared(const Screen&) override { Append("\f"); }

    // What has been written shows once a read would wait (NextByte), so nothing is done here.
    void Present(const Screen&, Moment) override {}

    Key WaitKey() override {
        for (;;) {
            if (interrupted) return {KeyKind::breakKey};
            auto byte = NextByte();
            if (!byte) return interrupted ? Key{KeyKind::breakKey} : Key{KeyKind::endOfInput};
            bool lfOfCrLf = afterCarriageReturn_ && *byte == '\n';
            afterCarriageReturn_ = *byte == '\r';
            if (!lfOfCrLf) return KeyOfTyped(static_cast<unsigned char>(*byte));
        }
    }

    Key PollKey() override { return interrupted ? Key{KeyKind::breakKey} : Key{KeyKind::none}; }

    void EndInactive(std::string_view, const Screen&, int exitCode) override {
        Flush();
        EndProcess(exitCode);
    }

    void EndWithReport(std::string_view report, int exitCode) override {
        FlushOrEnd(report);
        SayReport(report);
        EndProcess(exitCode);
    }

    void EndAtOnce(int exitCode) override {
        Flush();
        EndProcess(exitCode);
    }

  private:
    // On a terminal, its Backspace key sends its erase character.
    Key KeyOfTyped(unsigned char byte) const {
        return byte == eraseByte_ ? Key{KeyKind::backspace} : KeyOfStreamByte(byte);
    }

    // The next input byte; nothing once the input has ended (or cannot be read), or when a
    // SIGINT broke off the wait for it.
    std::optional<char> NextByte() {
        while (inputPosition_ == inputLength_) {
            if (inputEnded_) return std::nullopt;
            if (!InputReady()) {
                Flush();  // the reader sees everything before the program waits
                if (interrupted) return std::nullopt;  // a SIGINT came while it was written
            }
            auto count = read(inputFd_, input_.data(), input_.size());
            if (count < 0 && errno == EINTR) {
                if (interrupted) return std::nullopt;
                continue;
            }
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!AwaitReady(inputFd_, POLLIN)) return std::nullopt;
                continue;
            }
            if (count <= 0) {
                inputEnded_ = true;
                return std::nullopt;
            }
            inputPosition_ = 0;
            inputLength_ = static_cast<std::size_t>(count);
        }
        return input_[inputPosition_++];
    }

    // Whether a read of the input goes on at once, with bytes or with the input's end.
    bool InputReady() const {
        pollfd input{inputFd_, POLLIN, 0};
        return poll(&input, 1, 0) > 0;
    }

    // Output waits in the buffer until a read would wait, an end, or a full buffer.
    void Append(std::string_view bytes) {
        if (bytes.empty()) return;
        if (bytes.size() > pending_.size() - pendingLength_) Flush();
        std::memcpy(pending_.data() + pendingLength_, bytes.data(), bytes.size());
        pendingLength_ += bytes.size();
    }

    void Flush() { FlushOrEnd({}); }

    // The run-time error report as a line on standard error, written with no heap storage, since
    // it may report that none is left.
    void SayReport(std::string_view report) {
        WriteAll(errorFd_, report);
        WriteAll(errorFd_, "\n");
    }

    // Writes the buffer. When that cannot be done, the run ends here with 255: quietly after a
    // break or when nobody reads the output any more (as a closed window ends), and otherwise
    // with the failure said, and the run-time error `report` that was due behind it.
    void FlushOrEnd(std::string_view report) {
        std::string_view out(pending_.data(), pendingLength_);
        pendingLength_ = 0;
        auto outcome = WriteAll(outputFd_, out);
        if (outcome.how == Written::all) return;
        if (outcome.how == Written::failed) {
            SayFailedWrite(errorFd_, outcome.error);
            if (!report.empty()) SayReport(report);
        }
        EndProcess(kInterruptedExitCode);
    }

    int inputFd_;
    int outputFd_;
    int errorFd_;
    std::array<char, kOutputBufferSize> pending_{};  // output not yet written
    std::size_t pendingLength_ = 0;
    std::array<char, 4096> input_{};
    std::size_t inputPosition_ = 0;
    std::size_t inputLength_ = 0;
    bool inputEnded_ = false;
    bool afterCarriageReturn_ = false;  // an LF right behind a CR belongs to the same line end
    std::optional<unsigned char> eraseByte_;  // the erase character of a terminal's input
};

}  // namespace

std::unique_ptr<FrontEnd> MakeStreamFrontEnd(int inputFd, int outputFd, int errorFd) {
    return std::make_unique<StreamFrontEnd>(inputFd, outputFd, errorFd);
}

}  // namespace console
