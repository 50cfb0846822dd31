/*
 * Keeps the steps of one run: for each its kind, the screen, and words where it has them.
 * BeginRecord prepares the single stored record and publishes it in theRunRecord; waits, inputs,
 * list steps and the end then all pass through RunRecord::Keep, which numbers them and limits the
 * memory used. The step watcher is told of each step kept during the run. RecordEnd saves the
 * record if a file was opened for it, and the remaining methods read steps back by number.
 */
#include "run_record.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform.hpp"
#include "run_record_storage.hpp"

namespace console {

// Null while nothing is being recorded, which RecordListStep and NextStepNumber check for
// themselves.
RunRecord* theRunRecord = nullptr;
void (*theStepWatcher)(std::size_t step) = nullptr;

namespace {

// Constant-initialised, so that the list may provide it while static objects are made.
constinit PictureRecorder* pictureRecorder = nullptr;

RunRecord& TheRecordStorage() {
    // Never destroyed: a run that ends through the process's exit records its end after the
    // destructors of statics made during the run.
    static auto& record = *new RunRecord;
    return record;
}

bool IsListStep(StepKind kind) {
    return kind == StepKind::list || kind == StepKind::listChanged;
}

// The cursor's line of `screen`, without its trailing blanks.
std::string CursorLine(const Screen& screen) {
    const auto& cells = LineCells(screen, screen.line);
    std::string line(cells.begin(), cells.end());
    // On a blank line find_last_not_of gives npos, and adding 1 wraps it to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// Keeps a step of the console's own, after the list has caught up with the program.
void KeepConsoleStep(RunRecord& record, StepKind kind, std::string_view words) {
    if (pictureRecorder != nullptr && record.hasPictures)
        pictureRecorder->CatchUp(kind == StepKind::end);
    if (record.Keep(kind, *record.liveScreen, words) && theStepWatcher != nullptr)
        theStepWatcher(record.Steps() - 1);
}

// One line on standard error, in the programs' words, with the system's reason.
void TellRecordNotSaved(const std::string& path, int error) {
    std::string line =
        "Riwayat tidak dapat disimpan di " + path + ": " + std::strerror(error) + "\n";
    [[maybe_unused]] auto written = std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void ProvidePictureRecorder(PictureRecorder* recorder) {
    pictureRecorder = recorder;
}

[[gnu::noinline]] void BeginRecord(FrontEnd* frontEnd, const Screen& screen,
                                   std::string_view title) {
    auto& record = TheRecordStorage();
    // Cleared before the reset, so that no list step can enter a record that is half prepared.
    theRunRecord = nullptr;
    record.Reset();
    auto asked = RecordSetting();
    // The setting "0" turns recording off; unset, empty or "1" records without a file; other
    // values are the path to save to. The front end is not asked when recording is off.
    bool off = asked == "0";
    bool shown = !off && frontEnd != nullptr && frontEnd->ShowsRecord(record);
    // The list is told in both cases, so that it also learns when there is no record to provide
    // for.
    auto* pictures = pictureRecorder == nullptr ? nullptr : pictureRecorder->Begin(shown);
    if (!shown) return;
    record.title = title;
    record.liveScreen = &screen;
    record.pictures = pictures;
    record.hasPictures = pictures != nullptr;
    if (asked && !asked->empty() && *asked != "1") {
        // Opened at the start, so that a path that cannot be written is reported before the run
        // and not after it. The run is still recorded without the file.
        record.saveFile = OpenToWrite(*asked);
        if (record.saveFile != nullptr) {
            record.savePath = *asked;
        } else {
            TellRecordNotSaved(*asked, errno);
        }
    }
    // Published last, once `liveScreen` is set, because RecordListStep follows that pointer
    // without checking it.
    theRunRecord = &record;
}

[[gnu::noinline]] void RecordWait(RunRecord& record) {
    KeepConsoleStep(record, StepKind::wait, {});
}

[[gnu::noinline]] void RecordInput(RunRecord& record, std::string_view line, bool typed) {
    std::string words(line);
    // Marks a line that was not typed: "5" is kept as "5 (Enter)" and an empty line as "(Enter)".
    if (!typed) words += words.empty() ? "(Enter)" : " (Enter)";
    KeepConsoleStep(record, StepKind::input, words);
}

[[gnu::noinline]] void RecordEnd(RunRecord& record, std::string_view ending) {
    KeepConsoleStep(record, StepKind::end, ending);
    if (record.saveFile != nullptr) {
        // The exchange hands the file over to SaveRecord, which closes it; a second end or a later
        // Reset then finds null and does not close it again.
        SaveRecord(record, std::exchange(record.saveFile, nullptr), record.savePath);
    }
}

std::unique_ptr<RecordReading> ReadRecordFile() {
    return ReadRecord(pictureRecorder == nullptr ? nullptr : pictureRecorder->NewSteps());
}

RecordSource& SourceOf(RunRecord& record) {
    return record;
}

// Returns the number of the new step, or -1 when there is no record or the step was not kept.
[[gnu::noinline]] std::int64_t RecordListStep(StepKind kind) {
    auto* record = theRunRecord;
    if (record == nullptr || !record->Keep(kind, *record->liveScreen, {})) return -1;
    auto step = record->Steps() - 1;
    if (theStepWatcher != nullptr) theStepWatcher(step);
    return static_cast<std::int64_t>(step);
}

std::uint64_t NextStepNumber() {
    return theRunRecord == nullptr ? 0 : theRunRecord->Steps();
}

void RunRecord::Reset() {
    title.clear();
    liveScreen = nullptr;
    kinds.Release();
    ClearFrames(frames);
    player = {};
    words.Release();
    texts.Release();
    inputs.Release();
    pictures = nullptr;
    ownPictures.reset();
    hasPictures = false;
    dropped = 0;
    keepingListSteps = true;
    gaveUp = false;
    savePath.clear();
    // Closes a file that was opened but never handed to SaveRecord.
    if (saveFile != nullptr) std::fclose(std::exchange(saveFile, nullptr));
}

std::size_t RunRecord::BytesKept() const {
    auto own = kinds.BytesHeld() + frames.bytes.BytesHeld() + frames.keyframeAt.BytesHeld() +
               words.BytesHeld() + texts.BytesHeld() + inputs.BytesHeld();
    return own + (pictures != nullptr ? pictures->BytesKept() : 0);
}

// Adds one step or none. List steps stop for good once half the bound is passed, which leaves the
// other half to the console's steps; those are dropped beyond the full bound, except the end,
// which is still tried. Steps dropped for size are counted, while a failure to get memory ends the
// recording.
bool RunRecord::Keep(StepKind kind, const Screen& screen, std::string_view stepWords) {
    if (gaveUp) return false;
    auto bytes = BytesKept();
    bool list = IsListStep(kind);
    if (list && keepingListSteps && bytes > kRecordBound / 2) {
        keepingListSteps = false;
        if (pictureRecorder != nullptr && liveScreen != nullptr)
            pictureRecorder->StopKeepingSteps();
    }
    if ((list && !keepingListSteps) || (kind != StepKind::end && bytes > kRecordBound)) {
        ++dropped;
        return false;
    }
    auto step = kinds.size();
    // Room for the kind is reserved before the frame is added, so that the push at the end, whose
    // result is not checked, has its place.
    bool kept = kinds.Reserve(step + 1) && AddFrame(frames, screen);
    if (kept && !stepWords.empty()) {
        kept = texts.Reserve(texts.size() + 1) &&
               words.Append(reinterpret_cast<const unsigned char*>(stepWords.data()),
                            stepWords.size());
        if (kept) {
            // The words are already appended, so their start is counted back from the end: 4 bytes
            // added after 10 give a start of 10 and a length of 4.
            texts.Push({step, words.size() - stepWords.size(), stepWords.size()});
        }
    }
    if (kept && kind == StepKind::input) kept = inputs.Push(step);
    if (!kept) {
        // What was kept so far stays; the frame, if added, is its last.
        if (frames.frames > step) --frames.frames;
        // Refusing all later steps keeps the numbers right, as kinds and frames must hold the same
        // steps in the same order.
        gaveUp = true;
        return false;
    }
    kinds.Push(static_cast<unsigned char>(kind));
    return true;
}

// A binary search, which works because texts are added in rising step order. Steps kept without
// words give an empty string.
std::string RunRecord::WordsOf(std::size_t step) const {
    auto found =
        std::lower_bound(texts.begin(), texts.end(), step,
                         [](const StepText& text, std::size_t at) { return text.step < at; });
    if (found == texts.end() || found->step != step) return {};
    return {reinterpret_cast<const char*>(words.data() + found->at), found->length};
}

std::string RunRecord::DescriptionOf(std::size_t step) {
    switch (KindOf(step)) {
        case StepKind::wait: {
            auto prompt = CursorLine(ScreenAt(step));
            return prompt.empty() ? "Menunggu masukan" : "Menunggu masukan: " + prompt;
        }
        case StepKind::list:
        case StepKind::listChanged:
            if (pictures != nullptr) return pictures->DescriptionOf(step);
            return "senarai berubah";
        case StepKind::input:
        case StepKind::end:
            break;
    }
    return WordsOf(step);
}

const Screen& RunRecord::ScreenAt(std::size_t step) {
    // The record's own player is passed along and may move, which is why this method is not const.
    return console::ScreenAt(frames, player, step);
}

ChainPicture RunRecord::PictureAt(std::size_t step, std::size_t boxes) {
    if (pictures == nullptr) return {};
    return pictures->PictureAt(step, boxes);
}

// With inputs at steps 3 and 8, step 8 gives 3; step 3 has none before it and gives itself.
std::size_t RunRecord::InputBefore(std::size_t step) const {
    auto found = std::lower_bound(inputs.begin(), inputs.end(), step);
    return found == inputs.begin() ? step : *(found - 1);
}

// The search is for a step strictly later: with inputs at 3 and 8, step 3 gives 8, and step 8
// gives itself.
std::size_t RunRecord::InputAfter(std::size_t step) const {
    auto found = std::upper_bound(inputs.begin(), inputs.end(), step);
    return found == inputs.end() ? step : *found;
}

}  // namespace console
