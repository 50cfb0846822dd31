// Work beside the program, on another thread (a front end's own, which draws while the program
// computes, or a thread of the program's other than the run's), with the console's state while
// the run's thread is outside the console (console_entry.hpp). The program only marks its way in
// and out; the worker closes the gate and then makes the program's thread see that, and its own
// view of the program's mark current, with a barrier of the platform's (the kernel's membarrier,
// Windows' FlushProcessWriteBuffers), before it looks at the mark. One worker at a time.
#pragma once

namespace console {

// Makes the barrier ready; false when the platform has none, and no work can be done beside the
// program.
bool PrepareWorkBeside();

// Takes the console for work beside the program; false when the program is inside it, which then
// keeps it, or another worker has it. Needs PrepareWorkBeside.
bool TakeConsoleBeside();

// Leaves the console to the program again after TakeConsoleBeside.
void LeaveConsoleBeside();

}  // namespace console
