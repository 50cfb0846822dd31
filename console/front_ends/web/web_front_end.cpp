// The console in a web page. The page draws the window from a view in the module's memory and
// puts typed keys into a ring there, so that neither looking for a key nor an output operation
// calls into the page. The program hands the page its turn at most once a frame while output
// runs (so that the page paints and keys arrive, Ctrl+C among them), and sleeps, without blocking
// the page, while a read waits for a key. The list beside the window goes to the page with a
// presentation, as text, only while the page shows it and only when it has changed; and at the
// run's end whether shown or not, so that the page shows the list as the run left it whenever
// its panel is shown again. The run's record goes to the page as its file's lines, only when the
// page asks for them (it then wakes a wait), and whole at the run's end: the page's player steps
// through them (record_player.cpp).
#include "web_front_end.hpp"

#include <cstring>
#include <optional>
#include <string>

#include "charset.hpp"
#include "frame_pacer.hpp"
#include "key_rules.hpp"
#include "page_link.hpp"
#include "page_picture.hpp"
#include "platform.hpp"
#include "transcript.hpp"

namespace console {

namespace {

// Keys reach the key ring only while the page has its turn, so the core need not look for them
// after every output operation. Output looks at the page's clock only every so many presents
// (each after a few output operations), and hands the page its turn once half a frame has gone
// by, so that every frame of the page's finds a turn in it however the two fall.
constexpr FramePacer kPageTurnPacing{8, 256};

// Whether the page shows the caret at the cursor: only while a read waits.
enum class Caret : bool { hidden, shown };

// Whether the screen is handed over during the run, with the picture only while the panel shows,
// or at its end, with the picture in any case.
enum class RunPart : bool { duringTheRun, atTheEnd };

// What a key typed in the page means to the console: the same as a terminal's typed character.
Key KeyOfPageInput(std::uint32_t code) {
    if (code == kOtherKey) return {KeyKind::dropped};
    return KeyOfTypedCharacter(static_cast<char32_t>(code & ~kPastedKey));
}

bool IsPasted(std::uint32_t code) {
    return code != kOtherKey && (code & kPastedKey) != 0;
}

class WebFrontEnd final : public FrontEnd {
  public:
    WebFrontEnd() {
        for (unsigned byte = 0; byte < kGlyphCount; ++byte) {
            view_.glyphs[byte] = CodePointOfByte(static_cast<unsigned char>(byte));
        }
        std::memset(view_.lines, ' ', sizeof view_.lines);
    }

    // The page puts keys into the ring only in its turn, which it gets in Present.
    bool KeysArriveWhileOutputRuns() const override { return false; }

    // The core appends each line that ends to the transcript's last block itself, and tells
    // every other piece, which goes into the same bytes behind it; a line that finds the block
    // full is told too.
    LineBytes* LineEndsAsBytes() override { return &transcript_.lastBytes; }

    void ShowWindow(std::string_view title) override {
        page_show(reinterpret_cast<const unsigned char*>(title.data()), title.size(), &view_,
                  &ring_);
        NoteDrawn(turnPacer_, page_now());
    }

    void Changed(const Screen& screen, const PutEffect& effect) override {
        screen_ = &screen;
        ++piecesTold_;
        AddToTranscript(transcript_, effect);
    }

    void ScreenCleared(const Screen& screen) override {
        screen_ = &screen;
        ++piecesTold_;
        AddClearToTranscript(transcript_);
    }

    void Present(const Screen& screen, Moment moment) override {
        screen_ = &screen;
        if (moment == Moment::beforeWait) {
            waitShownDue_ = true;  // handed over by the wait, if it sleeps (see WaitKey)
            return;
        }
        if (!FrameDue(turnPacer_, page_now)) return;
        HandThePageTheScreen(Caret::hidden);
        GiveThePageItsTurn();
    }

    // The page paints only once the program sleeps (or ends), so the screen is handed over only
    // then: a wait whose key is in the ring already, as each line of a paste finds it, hands
    // over nothing that anybody would see.
    Key WaitKey() override {
        for (;;) {
            if (auto key = TakeKey(Taking::forAWait)) return *key;
            if (view_.recordWanted != 0) HandThePageTheRecord(false);
            // The page wakes a wait without a key when its list panel comes into view.
            if (waitShownDue_ || PictureDue()) HandThePageTheScreen(Caret::shown);
            waitShownDue_ = false;
            SleepUntil(PageWait::key);
            NoteDrawn(turnPacer_, page_now());
        }
    }

    // A paste's keys wait in the ring for the program's reads.
    Key PollKey() override { return TakeKey(Taking::whileOutputRuns).value_or(Key{KeyKind::none}); }

    void EndInactive(std::string_view inactiveTitle, const Screen& screen, int exitCode) override {
        screen_ = &screen;
        HandThePageTheScreen(Caret::hidden, RunPart::atTheEnd);
        page_end_inactive(reinterpret_cast<const unsigned char*>(inactiveTitle.data()),
                          inactiveTitle.size(), exitCode);
        // The break keys are off and typed keys are dropped, until the window is closed.
        for (;;) {
            while (auto key = TakeKey(Taking::forAWait)) {
                if (key->kind == KeyKind::closed) {
                    HandThePageTheRecord(true);
                    EndProcess(exitCode);
                }
            }
            if (view_.recordWanted != 0) HandThePageTheRecord(true);
            if (PictureDue()) HandThePageTheScreen(Caret::hidden);
            SleepUntil(PageWait::key);
        }
    }

    void EndWithReport(std::string_view report, int exitCode) override {
        HandThePageTheScreen(Caret::hidden, RunPart::atTheEnd);
        HandThePageTheRecord(true);
        page_end_report(report.data(), report.size(), exitCode);
        SleepUntil(PageWait::answer);
        EndProcess(exitCode);
    }

    void EndAtOnce(int exitCode) override {
        HandThePageTheScreen(Caret::hidden, RunPart::atTheEnd);
        EndProcess(exitCode);
    }

    bool DrawsSidePicture(const PictureSource& source) override {
        picture_ = &source;
        return true;
    }

    bool ShowsRecord(RecordSource& record) override {
        if (page_keeps_record() == 0) return false;
        record_ = &record;
        return true;
    }

  private:
    enum class Taking { forAWait, whileOutputRuns };

    std::optional<Key> TakeKey(Taking taking) {
        if (ring_.closed != 0) return Key{KeyKind::closed};
        if (ring_.taken == ring_.written) return std::nullopt;
        auto code = ring_.keys[ring_.taken % kKeyRingSize];
        if (taking == Taking::whileOutputRuns && IsPasted(code)) return std::nullopt;
        ++ring_.taken;
        return KeyOfPageInput(code);
    }

    // Whether the page has not been handed the picture as it stands: while its list panel shows,
    // or in any case at the run's end.
    bool PictureDue(RunPart part = RunPart::duringTheRun) const {
        if (picture_ == nullptr || view_.panelBoxes == 0) return false;
        if (part == RunPart::duringTheRun && view_.panelShown == 0) return false;
        return view_.panelBoxes != boxesOfPictureSent_ ||
               picture_->Version() != versionOfPictureSent_;
    }

    // The picture for the page's panel when it is due, or empty.
    std::string_view PictureTextIfDue(RunPart part) {
        if (!PictureDue(part)) return {};
        boxesOfPictureSent_ = view_.panelBoxes;
        versionOfPictureSent_ = picture_->Version();
        pictureText_ = PageTextOfPicture(picture_->Picture(boxesOfPictureSent_));
        return pictureText_;
    }

    // Hands the page the screen as it stands now, the transcript so far, and the side picture
    // when it is due.
    void HandThePageTheScreen(Caret caret, RunPart part = RunPart::duringTheRun) {
        if (screen_ == nullptr) return;
        for (int line = 0; line < kScreenLines; ++line) {
            std::memcpy(view_.lines[line], LineCells(*screen_, line).data(), kScreenColumns);
        }
        NoteFilled(transcript_);
        view_.transcriptCut = transcript_.cut ? 1 : 0;
        view_.recordSteps = record_ == nullptr ? 0 : static_cast<std::uint32_t>(record_->Steps());
        auto picture = PictureTextIfDue(part);
        page_present(caret == Caret::shown ? 1 : 0, screen_->line, screen_->column,
                     transcript_.first, static_cast<double>(piecesTold_), picture.data(),
                     picture.size());
    }

    // The record's lines the page has not had yet; `whole` once the run has ended. Lines that do
    // not fit in the storage left are not handed, and the page's record stops there.
    void HandThePageTheRecord(bool whole) {
        view_.recordWanted = 0;
        if (record_ == nullptr || (recordSent_ == record_->Steps() && !whole)) return;
        recordText_.Clear();
        if (!record_->WriteLines(recordSent_, recordText_)) recordText_.Clear();
        if (!recordText_.empty() || recordSent_ == 0) recordSent_ = record_->Steps();
        page_record(recordText_.data(), recordText_.size(), static_cast<unsigned>(recordSent_),
                    whole ? 1 : 0);
        recordText_.Release();
    }

    // The page runs only while the program sleeps: it finds the transcript's last block filled as
    // far as it is, which the core's line ends into its bytes do not say.
    void SleepUntil(PageWait wait) {
        NoteFilled(transcript_);
        page_sleep(static_cast<int>(wait));
    }

    void GiveThePageItsTurn() {
        SleepUntil(PageWait::frame);
        NoteDrawn(turnPacer_, page_now());
    }

    PageView view_{};
    KeyRing ring_{};
    Transcript transcript_;
    const Screen* screen_ = nullptr;  // the console's screen, as the core last told it
    bool waitShownDue_ = false;       // a wait is to hand the page the screen, caret shown
    const PictureSource* picture_ = nullptr;
    RecordSource* record_ = nullptr;
    std::size_t recordSent_ = 0;  // the record's steps whose lines the page has
    RecordText recordText_;
    std::uint32_t boxesOfPictureSent_ = 0;
    std::uint64_t versionOfPictureSent_ = 0;
    std::string pictureText_;                 // kept until the page has read it
    unsigned long long piecesTold_ = 0;       // pieces of output and clears, for the page's figures
    FramePacer turnPacer_ = kPageTurnPacing;  // the page's turns while output runs
};

}  // namespace

std::unique_ptr<FrontEnd> MakeWebFrontEnd() {
    return std::make_unique<WebFrontEnd>();
}

}  // namespace console
