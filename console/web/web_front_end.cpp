// The console in a web page. The page draws the window from a view in the module's memory and
// puts typed keys into a ring there, so that neither looking for a key nor an output operation
// calls into the page. The program hands the page its turn at most once a frame while output
// runs (so that the page paints and keys arrive, Ctrl+C among them), and sleeps, without blocking
// the page, while a read waits for a key. The list beside the window goes to the page with a
// presentation, as text, only while the page shows it and only when it has changed.
#include "web_front_end.hpp"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "charset.hpp"
#include "page_link.hpp"
#include "page_picture.hpp"
#include "platform.hpp"
#include "key_rules.hpp"

namespace console {

namespace {

// Keys reach the key ring only while the page has its turn, so the core need not look for them
// after every output operation. Output looks at the clock only every so many presents (each
// after a few output operations), and hands the page its turn once a frame's worth of time has
// gone by.
constexpr unsigned kPresentsPerClockLook = 256;
constexpr double kTurnEveryMs = 12;

// What a key typed in the page means to the console: the same as a terminal's typed character.
Key KeyOfPageInput(std::uint32_t code) {
    if (code == kOtherKey) return {KeyKind::dropped};
    return KeyOfTypedCharacter(static_cast<char32_t>(code));
}

// The run's text as it went through the window, typed echo included, for the page to save: a
// chain of blocks, each filled before the next is taken, so that nothing is ever copied again.
// The blocks are never freed, so that the page still reads them after the program has ended;
// when no more storage can be had, the transcript stops growing and the program goes on.
constexpr std::size_t kTranscriptBlockSize = std::size_t{1} << 20;

struct TranscriptBlock {
    TranscriptBlock* next;  // read by the page: the layout is next, used, then the bytes
    std::uint32_t used;
    char bytes[kTranscriptBlockSize];
};

struct Transcript {
    TranscriptBlock* first = nullptr;
    TranscriptBlock* last = nullptr;
    TranscriptBlock* beforeLast = nullptr;
    std::size_t size = 0;  // bytes in all blocks
    bool full = false;     // storage ran out: nothing more is kept
};

[[gnu::noinline]] bool TakeBlock(Transcript& transcript) {
    if (transcript.full) return false;
    auto* block = static_cast<TranscriptBlock*>(std::malloc(sizeof(TranscriptBlock)));
    if (block == nullptr) {
        transcript.full = true;
        return false;
    }
    block->next = nullptr;
    block->used = 0;
    (transcript.last != nullptr ? transcript.last->next : transcript.first) = block;
    transcript.beforeLast = transcript.last;
    transcript.last = block;
    return true;
}

// Appends a piece of at most one screen line.
inline void Append(Transcript& transcript, const char* bytes, std::size_t count) {
    auto* block = transcript.last;
    if (block == nullptr || kTranscriptBlockSize - block->used < count) {
        if (!TakeBlock(transcript)) return;
        block = transcript.last;
    }
    std::memcpy(block->bytes + block->used, bytes, count);
    block->used += static_cast<std::uint32_t>(count);
    transcript.size += count;
}

// Takes back the last byte, which a backspace blanked on the screen.
void TakeBack(Transcript& transcript) {
    if (transcript.full || transcript.size == 0) return;
    auto* block = transcript.last->used > 0 ? transcript.last : transcript.beforeLast;
    --block->used;
    --transcript.size;
}

class WebFrontEnd final : public FrontEnd {
  public:
    WebFrontEnd() {
        for (unsigned byte = 0; byte < 256; ++byte) {
            view_.glyphs[byte] = CodePointOfByte(static_cast<unsigned char>(byte));
        }
        std::memset(view_.lines, ' ', sizeof view_.lines);
    }

    // The page puts keys into the ring only in its turn, which it gets in Present.
    bool KeysArriveWhileOutputRuns() const override { return false; }

    void ShowWindow(std::string_view title) override {
        page_show(reinterpret_cast<const unsigned char*>(title.data()), title.size(), &view_,
                  &ring_);
        lastTurn_ = page_now();
    }

    void Changed(const Screen& screen, const PutEffect& effect) override {
        screen_ = &screen;
        ++pieces_;
        Append(transcript_, effect.placed.data(), effect.placed.size());
        if (effect.lineFeed != LineFeed::none) Append(transcript_, "\n", 1);
        // A backspace blanks a cell of the current line, which the transcript's last byte shows.
        if (effect.erased) TakeBack(transcript_);
    }

    void ScreenCleared(const Screen& screen) override {
        screen_ = &screen;
        ++pieces_;
        Append(transcript_, "\f", 1);
    }

    void Present(const Screen& screen, Moment moment) override {
        screen_ = &screen;
        if (moment == Moment::beforeWait) {
            Draw(true);
            return;
        }
        if (++presents_ % kPresentsPerClockLook != 0) return;
        if (page_now() - lastTurn_ < kTurnEveryMs) return;
        Draw(false);
        GiveThePageItsTurn();
    }

    Key WaitKey() override {
        for (;;) {
            if (auto key = TakeKey()) return *key;
            // The page wakes a wait without a key when its list panel comes into view.
            if (PictureDue()) Draw(true);
            page_sleep(static_cast<int>(PageWait::key));
            lastTurn_ = page_now();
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
            if (PictureDue()) Draw(false);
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

    bool DrawsSidePicture(const PictureSource& source) override {
        picture_ = &source;
        return true;
    }

  private:
    std::optional<Key> TakeKey() {
        if (ring_.closed != 0) return Key{KeyKind::closed};
        if (ring_.taken == ring_.written) return std::nullopt;
        auto code = ring_.keys[ring_.taken % kKeyRingSize];
        ++ring_.taken;
        return KeyOfPageInput(code);
    }

    // Whether the page shows its list panel and has not been handed the picture as it stands.
    bool PictureDue() const {
        if (picture_ == nullptr || view_.panelBoxes == 0) return false;
        return view_.panelBoxes != sentBoxes_ || picture_->Version() != sentVersion_;
    }

    // The picture for the page's panel when it is due, or empty.
    std::string_view TakePicture() {
        if (!PictureDue()) return {};
        sentBoxes_ = view_.panelBoxes;
        sentVersion_ = picture_->Version();
        pictureText_ = PageTextOfPicture(picture_->Picture(sentBoxes_));
        return pictureText_;
    }

    // Hands the page the screen as it stands now, the transcript so far, and the side picture
    // when it is due.
    void Draw(bool caret) {
        if (screen_ == nullptr) return;
        for (int line = 0; line < kScreenLines; ++line) {
            std::memcpy(view_.lines[line], LineCells(*screen_, line).data(), kScreenColumns);
        }
        auto picture = TakePicture();
        page_present(caret ? 1 : 0, screen_->line, screen_->column, transcript_.first,
                     static_cast<double>(pieces_), picture.data(), picture.size());
    }

    void GiveThePageItsTurn() {
        page_sleep(static_cast<int>(PageWait::frame));
        lastTurn_ = page_now();
    }

    PageView view_{};
    KeyRing ring_{};
    Transcript transcript_;
    const Screen* screen_ = nullptr;  // the console's screen, as the core last told it
    const PictureSource* picture_ = nullptr;
    std::uint32_t sentBoxes_ = 0;  // the room the page had for the picture it was last handed
    std::uint64_t sentVersion_ = 0;
    std::string pictureText_;        // kept until the page has read it
    unsigned long long pieces_ = 0;  // pieces of output and clears told so far
    unsigned presents_ = 0;          // presents while output runs
    double lastTurn_ = 0;            // when the page last had its turn, in milliseconds
};

}  // namespace

std::unique_ptr<FrontEnd> MakeWebFrontEnd() {
    return std::make_unique<WebFrontEnd>();
}

}  // namespace console
