#include "stream_front_end.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "process_end.hpp"

namespace console {

namespace {

volatile sig_atomic_t interrupted = 0;

void NoteInterrupt(int) {
    interrupted = 1;
}

void InstallSignalHandling() {
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read must wake up and see the flag
    sigaction(SIGINT, &action, nullptr);
    // A reader that went away shows as EPIPE on write, which ends the run quietly.
    signal(SIGPIPE, SIG_IGN);
}

// Output is buffered until a read would have to wait for input, an end, or a full buffer. Every
// piece of output is at most one screen line long, so it always fits.
constexpr std::size_t kOutputBufferSize = 1 << 16;
constexpr int kClosedExitCode = 255;

class StreamFrontEnd final : public FrontEnd {
  public:
    StreamFrontEnd(int inputFd, int outputFd, int errorFd)
        : inputFd_(inputFd), outputFd_(outputFd), errorFd_(errorFd) {
        InstallSignalHandling();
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
            if (!lfOfCrLf) return KeyOf(static_cast<unsigned char>(*byte));
        }
    }

    Key PollKey() override { return interrupted ? Key{KeyKind::breakKey} : Key{KeyKind::none}; }

    void EndInactive(std::string_view, const Screen&, int exitCode) override {
        Flush();
        EndProcess(exitCode);
    }

    void EndWithReport(std::string_view report, int exitCode) override {
        Flush();
        WriteAll(errorFd_, report);
        WriteAll(errorFd_, "\n");
        EndProcess(exitCode);
    }

    void EndAtOnce(int exitCode) override {
        Flush();
        EndProcess(exitCode);
    }

  private:
    static Key KeyOf(unsigned char byte) {
        switch (byte) {
            case '\r':
            case '\n':
                return {KeyKind::enter};
            case '\b':
                return {KeyKind::backspace};
            case 3:
                return {KeyKind::breakKey};
            default:
                return byte >= 32 ? Key{KeyKind::character, byte} : Key{KeyKind::dropped};
        }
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

    void Flush() {
        std::string_view out(pending_.data(), pendingLength_);
        pendingLength_ = 0;
        // Nobody reads the output any more: end as a closed window does, writing nothing else.
        if (!WriteAll(outputFd_, out)) EndProcess(kClosedExitCode);
    }

    static bool WriteAll(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            auto count = write(fd, bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        return true;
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
};

}  // namespace

std::unique_ptr<FrontEnd> MakeStreamFrontEnd(int inputFd, int outputFd, int errorFd) {
    return std::make_unique<StreamFrontEnd>(inputFd, outputFd, errorFd);
}

}  // namespace console
