// A Windows program that computes in its own code for as long as it likes, with no console
// operation, is still stopped by the break (Ctrl+C, Ctrl+Break) and by its window's closing. The
// control handler's thread, which Windows starts for each control event, waits a little for a
// console operation to take the event; when none does, it suspends the program's thread where
// that runs its own code (not inside the console, and not inside a library, which may hold a
// lock the end needs) and stands in for it: the console takes what waits as an output operation
// would (TakeWhatWaitsWhereTheProgramStands, platform.hpp), which ends the run. Inside a library
// the stop is tried again every little while; after two seconds it is taken all the same.
#pragma once

namespace console {

// Notes the calling thread as the program's, and where the program's own code lies. Once per
// process; false when the thread cannot be suspended, and nothing is stopped so.
bool PrepareStops();

// Called on the control handler's thread once a break or a close was noted: returns when a console
// operation took it or the run ended, and otherwise ends the run where the program stands.
void StopTheProgramWhereItStands();

}  // namespace console
