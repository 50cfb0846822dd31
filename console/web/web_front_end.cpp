// The console in a web page. The page draws the window from a view in the module's memory and
// puts typed keys into a ring there, so that neither looking for a key nor an output operation
// calls into the page. The program hands the page its turn at most once a frame while output
// runs (so that the page paints and keys arrive, Ctrl+C among them), and sleeps, without blocking
// the page, while a read waits for a key.
#include "web_front_end.hpp"

#include <emscripten.h>

#include <cstring>
#include <optional>
#include <string>

#include "charset.hpp"
#include "page_link.hpp"
#include "process_end.hpp"

namespace console {

namespace {

constexpr std::uint32_t kControlC = 3;
constexpr std::uint32_t kDelete = 127;
// Output looks at the clock only every so many operations, and hands the page its turn once a
// frame's worth of time has gone by.
constexpr unsigned kOperationsPerClockLook = 256;
constexpr double kTurnEveryMs = 12;

// What a key typed in the page means to the console; the same rule as a terminal's keys.
Key KeyOfPageInput(std::uint32_t code) {
    switch (code) {
        case kControlC:
            return {KeyKind::breakKey};
        case '\r':
        case '\n':
            return {KeyKind::enter};
        case '\b':
        case kDelete:
            return {KeyKind::backspace};
        default:
            if (code < 32 || code == kOtherKey) return {KeyKind::dropped};
            if (auto byte = ByteOfCodePoint(static_cast<char32_t>(code))) {
                return {KeyKind::character, *byte};
            }
            return {KeyKind::dropped};
    }
}

// The run's text as it went through the window, typed echo included, for the page to save. It
// outlives the program on purpose: the page still reads it after the program has ended.
std::string& Transcript() {
    static auto* transcript = new std::string;
    return *transcript;
}

class WebFrontEnd final : public FrontEnd {
  public:
    WebFrontEnd() {
        for (unsigned byte = 0; byte < 256; ++byte) {
            view_.glyphs[byte] = CodePointOfByte(static_cast<unsigned char>(byte));
        }
        std::memset(view_.lines, ' ', sizeof view_.lines);
    }

    void ShowWindow(std::string_view title) override {
        page_show(reinterpret_cast<const unsigned char*>(title.data()), title.size(), &view_,
                  &ring_);
        lastTurn_ = emscripten_get_now();
    }

    void Changed(const Screen& screen, const PutEffect& effect) override {
        screen_ = &screen;
        auto& transcript = Transcript();
        transcript.append(effect.placed);
        if (effect.lineFeed != LineFeed::none) transcript.push_back('\n');
        // A backspace blanks a cell of the current line, which the transcript's last byte shows.
        if (effect.erased && !transcript.empty()) transcript.pop_back();
    }

    void ScreenCleared(const Screen& screen) override {
        screen_ = &screen;
        Transcript().push_back('\f');
    }

    void Present(const Screen& screen, Moment moment) override {
        screen_ = &screen;
        ++operations_;
        if (moment == Moment::beforeWait) {
            Draw(true);
            return;
        }
        if (operations_ % kOperationsPerClockLook != 0) return;
        if (emscripten_get_now() - lastTurn_ < kTurnEveryMs) return;
        Draw(false);
        GiveThePageItsTurn();
    }

    Key WaitKey() override {
        for (;;) {
            if (auto key = TakeKey()) return *key;
            page_sleep(static_cast<int>(PageWait::key));
            lastTurn_ = emscripten_get_now();
        }
    }

    Key PollKey() override { return TakeKey().value_or(Key{KeyKind::none}); }

    void EndInactive(std::string_view inactiveTitle, const Screen& screen, int exitCode) override {
        screen_ = &screen;
        Draw(false);
        page_end_inactive(reinterpret_cast<const unsigned char*>(inactiveTitle.data()),
                          inactiveTitle.size(), exitCode);
        // The break keys are off and typed keys are dropped, until the window is closed.
        for (;;) {
            while (auto key = TakeKey()) {
                if (key->kind == KeyKind::closed) EndProcess(exitCode);
            }
            page_sleep(static_cast<int>(PageWait::key));
        }
    }

    void EndWithReport(std::string_view report, int exitCode) override {
        Draw(false);
        page_end_report(report.data(), report.size(), exitCode);
        page_sleep(static_cast<int>(PageWait::answer));
        EndProcess(exitCode);
    }

    void EndAtOnce(int exitCode) override {
        Draw(false);
        EndProcess(exitCode);
    }

  private:
    std::optional<Key> TakeKey() {
        if (ring_.closed != 0) return Key{KeyKind::closed};
        if (ring_.taken == ring_.written) return std::nullopt;
        auto code = ring_.keys[ring_.taken % kKeyRingSize];
        ++ring_.taken;
        return KeyOfPageInput(code);
    }

    // Hands the page the screen as it stands now, and the transcript so far.
    void Draw(bool caret) {
        if (screen_ == nullptr) return;
        for (int line = 0; line < kScreenLines; ++line) {
            std::memcpy(view_.lines[line], LineCells(*screen_, line).data(), kScreenColumns);
        }
        const auto& transcript = Transcript();
        page_present(caret ? 1 : 0, screen_->line, screen_->column, transcript.data(),
                     transcript.size(), static_cast<double>(operations_));
    }

    void GiveThePageItsTurn() {
        page_sleep(static_cast<int>(PageWait::frame));
        lastTurn_ = emscripten_get_now();
    }

    PageView view_{};
    KeyRing ring_{};
    const Screen* screen_ = nullptr;     // the console's screen, as the core last told it
    unsigned long long operations_ = 0;  // output operations and waits presented so far
    double lastTurn_ = 0;                // when the page last had its turn, in milliseconds
};

}  // namespace

std::unique_ptr<FrontEnd> MakeWebFrontEnd() {
    return std::make_unique<WebFrontEnd>();
}

}  // namespace console
