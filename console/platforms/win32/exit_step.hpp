// A program that leaves main without StopProgram still gets the console's end step. Windows hands
// no exit handler the exit code, so the console's library defines exit itself: the C run time's
// start calls exit with main's result, and an archive that defines the symbol is taken before the
// C run time's import library, so every exit of a program that links the console comes here
// first, with no flag of the program's own. A program linked with -Wl,--wrap=exit, as the
// library once asked, reaches the same place through __wrap_exit.
#pragma once

namespace console {

// Notes that the process is on its way out; true when the C library's exit already runs its
// handlers, where exit must not be called again.
bool MarkProcessExiting();

}  // namespace console
