/*
 * Tells whether a frame has passed since the last drawing, counting calls down between clock
 * reads.
 */
#include "frame_pacer.hpp"

#include <chrono>

namespace console {

double SteadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool FrameDue(FramePacer& pacer, MillisecondClock now) {
    if (--pacer.presentsUntilClockLook > 0) return false;
    // Restarts the countdown whether or not a frame turns out to be due.
    pacer.presentsUntilClockLook = pacer.presentsPerClockLook;
    return now() - pacer.drawnAtMs >= pacer.frameMs;
}

}  // namespace console
