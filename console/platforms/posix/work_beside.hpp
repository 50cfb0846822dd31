// Work beside the program, on a thread of a front end's own, with the console's state while the
// program is outside the console (console_entry.hpp). The program only marks its way in and out;
// the worker closes the gate and then makes the program's thread see that, and its own view of
// the program's mark current, with the kernel's membarrier, before it looks at the mark.
#pragma once

namespace console {

// Makes the barrier ready; false when the kernel has none, and no work can be done beside the
// program.
bool PrepareWorkBeside();

// Takes the console for work beside the program; false when the program is inside it, which then
// keeps it. Needs PrepareWorkBeside.
bool TakeConsoleBeside();

// Gives the console back to the program after TakeConsoleBeside.
void GiveConsoleBack();

}  // namespace console
