// The run's record as a front end shows it: every step of the run (a wait, a line taken, a list
// operation, a change the program made to the lists itself, the end), each with the screen and
// the picture beside the window as they were then, and the words that say what it was. A front
// end that can show it asks for it when the run starts (FrontEnd::ShowsRecord); one that never
// asks (the stream's) has none kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "picture_record.hpp"
#include "screen.hpp"
#include "side_picture.hpp"

namespace console {

class RecordSource {
  public:
    virtual ~RecordSource() = default;
    // The steps kept, numbered from 0; the last one is the run as it stands now.
    virtual std::size_t Steps() const = 0;
    // Steps the record's bound left out (list steps only: every wait, line and end is kept).
    virtual std::uint64_t StepsDropped() const = 0;
    virtual StepKind KindOf(std::size_t step) const = 0;
    // What the step was, in the console's characters: "Masukan data : 7", "7 ditambahkan di akhir".
    virtual std::string DescriptionOf(std::size_t step) = 0;
    // The screen as it was at `step`; valid until the next call.
    virtual const Screen& ScreenAt(std::size_t step) = 0;
    // Whether the steps have pictures of the lists beside them.
    virtual bool HasPictures() const = 0;
    virtual ChainPicture PictureAt(std::size_t step, std::size_t boxes) = 0;
    // The nearest input step before `step` or after it; `step` itself when there is none.
    virtual std::size_t InputBefore(std::size_t step) const = 0;
    virtual std::size_t InputAfter(std::size_t step) const = 0;
    // The record's lines in the file's form, from step `from` on (the header first when `from` is
    // 0), appended to `text`; false when no storage could be had for them.
    virtual bool WriteLines(std::size_t from, RecordText& text) = 0;
};

// A record read from a file's lines (docs/run-record-format.md), as a page's player opens one.
// The lines may come in several parts, each of whole lines.
class RecordReading {
  public:
    virtual ~RecordReading() = default;
    virtual RecordSource& Source() = 0;
    // Takes more of the file's lines; false when a line cannot be read.
    virtual bool AddLines(std::string_view lines) = 0;
    // The record as an asciicast (version 2) that a terminal recording's player plays.
    virtual bool WriteAsciicast(RecordText& text) = 0;
};

// An empty record to read a file into, with the list's pictures when the program has a list.
std::unique_ptr<RecordReading> ReadRecordFile();

}  // namespace console
