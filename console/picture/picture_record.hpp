// The run's record as the list meets it. The record (console/record) keeps every step of a run
// (a wait, a line taken, a list operation, a change the program made to the lists itself, the
// end) with its screen; the list keeps each step's picture beside it and tells the record of the
// steps it takes. Like the picture (side_picture.hpp), the list provides its part and the console
// calls it, so that neither knows the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "record_json.hpp"
#include "side_picture.hpp"

namespace console {

enum class StepKind : unsigned char {
    wait,         // the program waits for a typed line
    input,        // a typed line was taken
    list,         // a list operation
    listChanged,  // the program changed a list itself, between two steps
    end,          // the run ended
};

// The pictures of a record's steps, kept by the list: those of a run, or those read from a file.
class PictureSteps {
  public:
    virtual ~PictureSteps() = default;
    // The picture at step `step` (the last one kept at or before it) in the room of `boxes`.
    virtual ChainPicture PictureAt(std::uint64_t step, std::size_t boxes) = 0;
    // The words for list step `step`: "7 ditambahkan di akhir", "senarai berubah".
    virtual std::string DescriptionOf(std::uint64_t step) = 0;
    virtual std::size_t BytesKept() const = 0;
    // The list's part of step `step` as a JSON object; false when the step has none or no
    // storage could be had.
    virtual bool WriteStep(std::uint64_t step, RecordText& text) = 0;
    // Takes the list's part of step `step` from a file; false when it cannot be read.
    virtual bool ReadStep(std::uint64_t step, const JsonValue& part) = 0;
};

// The list's side of recording a run.
class PictureRecorder {
  public:
    virtual ~PictureRecorder() = default;
    // Told at the start of every run whether it is recorded: the run's pictures when it is.
    virtual PictureSteps* Begin(bool recorded) = 0;
    // Before a step of the console's own: the program may have changed the lists since the last
    // step, which then becomes a step of its own (RecordListStep). `atEnd`: the run's end.
    virtual void CatchUp(bool atEnd) = 0;
    // Past the record's bound: the list's steps are no longer kept, the pictures of the console's
    // steps still are.
    virtual void StopKeepingSteps() = 0;
    // Empty pictures for a record read from a file.
    virtual std::unique_ptr<PictureSteps> NewSteps() = 0;
};

// Makes `recorder` the one every recorded run from now on asks.
void ProvidePictureRecorder(PictureRecorder* recorder);

// For the list: a step of its own has happened, the screen as it stands now. The number the step
// was given, or -1 when none was kept: no record, or past its bound.
std::int64_t RecordListStep(StepKind kind);

// The number the next step of the record will be given.
std::uint64_t NextStepNumber();

}  // namespace console
