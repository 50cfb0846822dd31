/*
 * Looks at the clock only when its countdown runs out, and answers false until then.
 */
#include "frame_pacer.hpp"

namespace console {

bool FrameDue(FramePacer& pacer, MillisecondClock now) {
    if (--pacer.presentsUntilClockLook > 0) return false;
    pacer.presentsUntilClockLook = pacer.presentsPerClockLook;
    return now() - pacer.drawnAtMs >= pacer.frameMs;
}

}  // namespace console
