#include "stream_front_end.hpp"

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "key_rules.hpp"
#include "platform.hpp"

namespace console {

namespace {

// Output is buffered until a read would have to wait for input, an end, or a full buffer. Every
// piece of output is at most one screen line long, so it always fits.
constexpr std::size_t kOutputBufferSize = 1 << 16;

class StreamFrontEnd final : public FrontEnd {
  public:
    explicit StreamFrontEnd(std::unique_ptr<StreamPort> port)
        : port_(std::move(port)), eraseByte_(port_->EraseByte()) {}
    StreamFrontEnd(const StreamFrontEnd&) = delete;
    StreamFrontEnd& operator=(const StreamFrontEnd&) = delete;

    // Input is read only while the console waits, and the break is noted by the port.
    bool KeysArriveWhileOutputRuns() const override { return false; }

    // A line end is "\n" and nothing else: the core appends each line to the buffer itself.
    LineBytes* LineEndsAsBytes() override { return &output_; }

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
            if (auto key = Interruption()) return *key;
            auto byte = NextByte();
            if (!byte) return Interruption().value_or(Key{KeyKind::endOfInput});
            bool lfOfCrLf = afterCarriageReturn_ && *byte == '\n';
            afterCarriageReturn_ = *byte == '\r';
            if (!lfOfCrLf) return KeyOfTyped(static_cast<unsigned char>(*byte));
        }
    }

    Key PollKey() override { return Interruption().value_or(Key{KeyKind::none}); }

    // Nothing to wait for at the end: once written out, the exit may go on by itself.
    bool EndAlongTheExit() override {
        Flush();
        return true;
    }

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
    // The break, or a signal that ends the process, as the key that ends the run.
    std::optional<Key> Interruption() const {
        if (port_->BreakCame()) return Key{KeyKind::breakKey};
        if (port_->EndAsked()) return Key{KeyKind::closed};
        return std::nullopt;
    }

    // On a terminal, its Backspace key sends its erase character.
    Key KeyOfTyped(unsigned char byte) const {
        return byte == eraseByte_ ? Key{KeyKind::backspace} : KeyOfStreamByte(byte);
    }

    // The next input byte; nothing once the input has ended (or cannot be read), or when the
    // break came while it was waited for.
    std::optional<char> NextByte() {
        while (inputPosition_ == inputLength_) {
            if (inputEnded_) return std::nullopt;
            if (!port_->InputReady()) {
                Flush();  // the reader sees everything before the program waits
                if (Interruption()) return std::nullopt;  // it came while that was written
            }
            auto count = port_->Read(input_);
            if (!count) return std::nullopt;
            if (*count == 0) {
                inputEnded_ = true;
                return std::nullopt;
            }
            inputPosition_ = 0;
            inputLength_ = *count;
        }
        return input_[inputPosition_++];
    }

    // Output waits in the buffer until a read would wait, an end, or a full buffer.
    void Append(std::string_view bytes) {
        if (bytes.empty()) return;
        if (bytes.size() > output_.capacity - output_.length) Flush();
        std::memcpy(output_.bytes + output_.length, bytes.data(), bytes.size());
        output_.length += bytes.size();
    }

    void Flush() { FlushOrEnd({}); }

    // The run-time error report as a line on standard error, written with no heap storage, since
    // it may report that none is left.
    void SayReport(std::string_view report) {
        port_->Write(Stream::error, report);
        port_->Write(Stream::error, "\n");
    }

    // The one line that says a write failed, e.g. "tailprune: cannot write the output: No space
    // left on device".
    void SayFailedWrite(int error) {
        port_->Write(Stream::error, port_->ProgramName() + ": cannot write the output: " +
                                        port_->ErrorText(error) + "\n");
    }

    // Writes the buffer. When that cannot be done, the run ends here with 255: quietly after a
    // break, an end asked for or when nobody reads the output any more (as a closed window
    // ends), and otherwise with the failure said, and the run-time error `report` that was due
    // behind it.
    void FlushOrEnd(std::string_view report) {
        std::string_view out(output_.bytes, output_.length);
        output_.length = 0;
        auto outcome = port_->Write(Stream::output, out);
        if (outcome.how == Written::all) return;
        if (outcome.how == Written::failed) {
            SayFailedWrite(outcome.error);
            if (!report.empty()) SayReport(report);
        }
        EndProcess(kInterruptedExitCode);
    }

    std::unique_ptr<StreamPort> port_;
    // Output not yet written. Left unset, since only its first output_.length bytes are read: a
    // start that zeroed it would touch all of its pages.
    std::array<char, kOutputBufferSize> pending_;
    LineBytes output_{pending_.data(), 0, pending_.size()};
    std::array<char, 4096> input_;  // only its first inputLength_ bytes are read
    std::size_t inputPosition_ = 0;
    std::size_t inputLength_ = 0;
    bool inputEnded_ = false;
    bool afterCarriageReturn_ = false;  // an LF right behind a CR belongs to the same line end
    std::optional<unsigned char> eraseByte_;  // the erase character of a terminal's input
};

}  // namespace

std::unique_ptr<FrontEnd> MakeStreamFrontEnd(std::unique_ptr<StreamPort> port) {
    return std::make_unique<StreamFrontEnd>(std::move(port));
}

}  // namespace console
