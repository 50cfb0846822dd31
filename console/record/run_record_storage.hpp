// What a run's record keeps, for the record's own files: the steps' kinds, their screens as
// frames, the words of the lines taken and of the end, the input steps, and the list's pictures.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "picture_record.hpp"
#include "quiet_array.hpp"
#include "record_source.hpp"
#include "screen_frames.hpp"

namespace console {

struct StepText {
    std::size_t step;
    std::size_t at;  // in the record's text
    std::size_t length;
};

class RunRecord final : public RecordSource {
  public:
    std::size_t Steps() const override { return kinds.size(); }
    std::uint64_t StepsDropped() const override { return dropped; }
    StepKind KindOf(std::size_t step) const override { return static_cast<StepKind>(kinds[step]); }
    std::string DescriptionOf(std::size_t step) override;
    const Screen& ScreenAt(std::size_t step) override;
    bool HasPictures() const override { return hasPictures; }
    ChainPicture PictureAt(std::size_t step, std::size_t boxes) override;
    std::size_t InputBefore(std::size_t step) const override;
    std::size_t InputAfter(std::size_t step) const override;
    bool WriteLines(std::size_t from, RecordText& text) override;

    // Forgets everything kept, and gives its storage back.
    void Reset();
    std::size_t BytesKept() const;
    // Keeps a step of `kind` whose screen is `screen`, and `words` for it when not empty; false
    // when it is not kept (past the bound, or no storage).
    bool Keep(StepKind kind, const Screen& screen, std::string_view words);
    // The words kept for `step`, or none.
    std::string WordsOf(std::size_t step) const;
    // Lines of the file for steps `from` to `to`.
    bool WriteSteps(std::size_t from, std::size_t to, RecordText& text);

    std::string title;
    const Screen* liveScreen = nullptr;  // the console's screen while the run goes on
    QuietArray<unsigned char> kinds;
    ScreenFrames frames;
    ScreenPlayer player;
    RecordBytes words;
    QuietArray<StepText> texts;
    QuietArray<std::size_t> inputs;
    PictureSteps* pictures = nullptr;
    std::unique_ptr<PictureSteps> ownPictures;  // those of a record read from a file
    bool hasPictures = false;
    std::uint64_t dropped = 0;
    bool keepingListSteps = true;
    bool gaveUp = false;   // storage ran out: nothing more is kept
    std::string savePath;  // where the record is written at the end, when asked for
    // Opened as the run starts, so that a name that cannot be written is told before the window
    // covers the terminal, not found out after the run.
    std::FILE* saveFile = nullptr;
};

// Writes the whole record into `file`, which it closes: the file's lines, or an asciicast when
// `path`, its name, ends in ".cast"; false when it cannot be written.
bool SaveRecord(RunRecord& record, std::FILE* file, const std::string& path);

// The record as an asciicast (version 2) that a terminal recording's player plays: a frame for
// each step, a marker at each input step.
bool WriteAsciicast(RecordSource& record, std::string_view title, RecordText& text);

}  // namespace console
