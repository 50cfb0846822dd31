// The run's record, as the core keeps it: every step of a run with its screen (screen_frames.hpp),
// its kind and, for a line taken and the end, its words; the list's pictures beside them
// (picture_record.hpp). The core tells it of its own steps where it knows one happened: a wait
// for a line, a line taken, the end. Kept only when the run's front end shows it and
// SENARAI_RIWAYAT is not 0; each hook is then a load and a test on paths that wait anyway.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "front_end.hpp"
#include "record_source.hpp"

namespace console {

// The most a run's record keeps: past half of it, the list's steps are counted and no longer
// kept; past it, only the end is.
#ifdef __EMSCRIPTEN__
inline constexpr std::size_t kRecordBound = std::size_t{32} << 20;
#else
inline constexpr std::size_t kRecordBound = std::size_t{64} << 20;
#endif

class RunRecord;

// The record of this run, or null when none is kept.
extern RunRecord* theRunRecord;

// Starts the record of a run that shows `screen` through `frontEnd`, titled `title`, when the
// front end shows one; forgets the last run's in any case.
void BeginRecord(FrontEnd* frontEnd, const Screen& screen, std::string_view title);

// The program waits for a line, the screen as it stands.
void RecordWait(RunRecord& record);
// A line was taken: `line` is the cursor's line of the screen as Enter ended it (in the console's
// characters), `typed` whether anything was typed on it.
void RecordInput(RunRecord& record, std::string_view line, bool typed);
// The run ends: `ending` says how, in the console's characters.
void RecordEnd(RunRecord& record, std::string_view ending);

// The record as a front end sees it.
RecordSource& SourceOf(RunRecord& record);

// A record read from a file's lines, its pictures kept in `pictures`.
std::unique_ptr<RecordReading> ReadRecord(std::unique_ptr<PictureSteps> pictures);

// For the record's tests: called with each step's number once it is kept, while the screen and
// the lists still stand as they did at it.
extern void (*theStepWatcher)(std::size_t step);

}  // namespace console
