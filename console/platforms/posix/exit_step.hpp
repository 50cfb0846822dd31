// The end step of a run that ends through the process's exit (ArrangeRunEndAtExit): glibc's
// on_exit hands the handler the exit status, which the end step ends the process with. Once the
// end step is over, the handler returns, so that the exit handlers registered before the run and
// the static objects' destructors still run, as in any program, writing behind the window.
#pragma once

namespace console {

// Notes that the process is on its way out; true when it already was, inside its exit handlers,
// where exit must not be called again.
bool MarkProcessExiting();

// Whether the process ends inside the end step of its exit, which then returns from its handler:
// EndProcess throws EndedInsideExit, which the handler catches.
bool EndingInsideExitStep();

struct EndedInsideExit {
    int exitCode;
};

}  // namespace console
