// The screens of a record's steps, kept as frames: a step's rows that changed since the step
// before, in the core's storage order (screen.hpp), so that a screen that moved up costs one row
// and the first row's number, with the whole screen every kKeyframeSteps steps; a row's trailing
// blanks are left out. A screen is rebuilt from the keyframe before it, in at most that many
// frames.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quiet_array.hpp"
#include "screen.hpp"

namespace console {

inline constexpr std::size_t kKeyframeSteps = 256;

struct ScreenFrames {
    RecordBytes bytes;                   // the frames, one after the other
    QuietArray<std::size_t> keyframeAt;  // where each keyframe starts: step k·kKeyframeSteps
    std::size_t frames = 0;
    Screen last;  // the screen of the last frame
};

// Adds the frame of the next step; false when no storage could be had (nothing is added).
bool AddFrame(ScreenFrames& frames, const Screen& screen);

// Forgets every frame and gives their storage back.
void ClearFrames(ScreenFrames& frames);

// Rebuilds screens, moving on from the last one it rebuilt when it can.
struct ScreenPlayer {
    Screen screen;
    std::size_t step = static_cast<std::size_t>(-1);  // the step `screen` is; none yet
    std::size_t next = 0;                             // where the frame after it starts
};

// The screen at `step` (below frames.frames), in `player`.
const Screen& ScreenAt(const ScreenFrames& frames, ScreenPlayer& player, std::size_t step);

}  // namespace console
