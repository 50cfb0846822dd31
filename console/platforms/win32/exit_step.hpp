// A program that leaves main without StopProgram still gets the console's end step. Windows hands
// no exit handler the exit code, so the console's library wraps exit itself: its users link with
// -Wl,--wrap=exit (the CMake package and pkg-config file say so), and main's return reaches
// the wrapper through the C run time's call of exit.
#pragma once

namespace console {

// Notes that the process is on its way out; true when the C library's exit already runs its
// handlers, where exit must not be called again.
bool MarkProcessExiting();

}  // namespace console
