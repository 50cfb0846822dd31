// The console's control events, which Windows hands to a handler on a thread of its own: Ctrl+C
// and Ctrl+Break are the break, closing the window (or logging off, or shutting down) closes it.
// The handler only notes them; the program looks at the notes at its next console operation, or
// is woken by the event handle while it waits.
#pragma once

#include <windows.h>

namespace console {

// What happens when the program does not end soon after a control event, because a write it
// cannot take back holds it, or because it computes without calling the console.
enum class ControlBound : unsigned char {
    breakEnds,  // a stream: two seconds after a break, the process ends with 255
    closeEnds,  // a window: a break waits for the program; a close ends it with 255 after three
};

// Takes the control events over for the rest of the process.
void TakeOverControlEvents(ControlBound bound);

// Whether the break came.
bool BreakCame();

// How many breaks came so far: one that comes after an end step began answers it.
int BreaksSoFar();

// Whether the window was closed.
bool WindowClosed();

// Signalled, and left so, once a break or a close came: a wait for input waits on it as well.
HANDLE ControlEventHappened();

}  // namespace console
