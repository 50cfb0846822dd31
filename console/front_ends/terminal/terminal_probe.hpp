// Whether a terminal still reads, asked with a status request (Device Status Report), which a
// terminal that takes what was written answers at once and one that reads nothing never does:
// a small drawing may fit into a terminal that reads nothing without any write waiting.
#pragma once

namespace console {

struct StatusProbe {
    bool sent = false;  // a request waits for its answer
    double sentAt = 0;  // steady milliseconds
};

// Sends a request, unless one waits for its answer already.
void SendStatusRequest(StatusProbe& probe);

// The terminal answered.
void NoteStatusAnswer(StatusProbe& probe);

// Whether a request has waited a second, the write bound's, without an answer.
bool StatusUnanswered(const StatusProbe& probe);

}  // namespace console
