/*
 * Times one open status request on the steady clock, from its sending to its answer.
 */
#include "terminal_probe.hpp"

#include "frame_pacer.hpp"
#include "terminal_title.hpp"

namespace console {

namespace {
constexpr double kStuckAfterMs = 1000;
}  // namespace

void SendStatusRequest(StatusProbe& probe) {
    // A repeated request would restart the clock and put off the verdict.
    if (probe.sent) return;
    WriteToTerminal("\x1b[5n");  // answered by CSI 0 n
    probe = {true, SteadyMilliseconds()};
}

void NoteStatusAnswer(StatusProbe& probe) {
    probe.sent = false;
}

bool StatusUnanswered(const StatusProbe& probe) {
    // `sentAt` stays stale after an answer, so `sent` decides first.
    return probe.sent && SteadyMilliseconds() - probe.sentAt >= kStuckAfterMs;
}

}  // namespace console
