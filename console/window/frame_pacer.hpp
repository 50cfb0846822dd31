// Paces the drawing of a front end while output runs: nobody sees more than one picture a frame,
// so a front end draws only once a frame has passed since its last drawing. Reading a clock costs
// more than an output operation, so the clock is read only every few presentations.
#pragma once

namespace console {

struct FramePacer {
    double frameMs;            // the shortest time from one drawing to the next
    int presentsPerClockLook;  // presentations between two looks at the clock
    int presentsUntilClockLook = presentsPerClockLook;
    double drawnAtMs = 0;  // when the last drawing was made
};

// A clock in milliseconds, from any fixed point.
using MillisecondClock = double (*)();

// The steady clock of the C++ library, in milliseconds.
double SteadyMilliseconds();

// Whether a frame has passed since the last drawing; reads `now` only every few calls.
bool FrameDue(FramePacer& pacer, MillisecondClock now);

// Notes a drawing made at `nowMs`.
inline void NoteDrawn(FramePacer& pacer, double nowMs) {
    pacer.drawnAtMs = nowMs;
}

}  // namespace console
