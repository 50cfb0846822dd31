// The pictures of a record's steps, kept as records in one run of bytes: each holds what changed
// in the picture's makings (picture_state.hpp) since the record before it, and, every so often,
// the whole state instead (a keyframe), so that a step's picture is made again from the keyframe
// before it in a bounded number of records. A step with no record of its own has the picture of
// the last record before it. The records are also what the record's file holds for the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture_record.hpp"
#include "picture_state.hpp"

// What a list step did, for its words.
enum class ListOperation : unsigned char {
    none,
    allocated,
    emptied,
    appended,
    removed,
    inserted,
    released,
    changed,  // the program's own change
};

struct StepWords {
    ListOperation operation = ListOperation::none;
    std::int32_t value = 0;
    std::int32_t anchorValue = 0;
};

// A chain's nodes from `position` on: `erase` of them taken out, the numbers from `from` of the
// record's inserted numbers put in their place.
struct ChainEdit {
    std::size_t chain = 0;
    std::size_t position = 0;
    std::size_t erase = 0;
    std::size_t from = 0;
    std::size_t count = 0;
};

struct ChainEnding {
    std::size_t chain = 0;
    ChainEnd end = ChainEnd::null;
    std::size_t cycleTo = 0;
};

// One record, unpacked: what changed at one step.
struct PictureRecord {
    std::size_t step = 0;
    bool whole = false;  // a keyframe: the state is made from nothing
    bool hasWords = false;
    StepWords words;
    bool hasScalars = false;
    PictureScalars scalars;  // as they are after the step
    bool hasNames = false;
    QuietArray<ChainName> names;
    bool hasChains = false;
    std::size_t chainCount = 0;
    QuietArray<ChainEdit> edits;
    QuietArray<std::uint32_t> inserted;
    QuietArray<ChainEnding> endings;
    QuietArray<SeenValue> values;

    void Clear();
};

// Applies a record to a state; false when it does not fit it, or no storage could be had.
bool ApplyRecord(PictureState& state, const PictureRecord& record);

// Finds the record that makes `after` of `before` (chains, names and values compared).
bool RecordDifference(const PictureState& before, const PictureState& after,
                      const QuietArray<SeenValue>& seen, PictureRecord& record);

// The whole of `state` as a keyframe's record.
bool RecordWhole(const PictureState& state, PictureRecord& record);

class PictureLog final : public console::PictureSteps {
  public:
    // Adds `record` (of a step after every record so far); false when no storage could be had.
    // `state` is the state after it: the log writes it whole instead when a keyframe is due.
    bool Add(const PictureRecord& record, const PictureState& state);
    void Reset();

    console::ChainPicture PictureAt(std::uint64_t step, std::size_t boxes) override;
    std::string DescriptionOf(std::uint64_t step) override;
    std::size_t BytesKept() const override;
    bool WriteStep(std::uint64_t step, console::RecordText& text) override;
    bool ReadStep(std::uint64_t step, const console::JsonValue& part) override;

  private:
    struct Keyframe {
        std::size_t step;
        std::size_t at;
    };
    // Brings the player to the last record at or before `step`; false when there is none.
    bool SeekTo(std::size_t step);
    bool DecodeNext();

    console::RecordBytes bytes_;
    QuietArray<Keyframe> keyframes_;
    PictureScalars lastScalars_;  // after the last record, which the next one is written against
    std::size_t lastStep_ = 0;
    bool any_ = false;
    std::size_t sinceKeyframe_ = 0;  // bytes since the last keyframe
    std::size_t keyframeBytes_ = 0;  // of the last keyframe
    std::size_t workSinceKeyframe_ = 0;

    // The player: the state after the record that ends before `next_`.
    PictureState played_;
    PictureRecord last_;  // the record it applied last
    std::size_t next_ = 0;
    bool playing_ = false;
    std::size_t playedStep_ = 0;
    PictureRecord scratch_;
    PictureState readState_;  // the state after the last record read from a file
    std::vector<ListNode> arena_;
};

// The words for a step.
std::string WordsOf(const StepWords& words);
