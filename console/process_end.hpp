// The one way a front end ends the process, once it has presented the end of the run.
#pragma once

namespace console {

[[noreturn]] void EndProcess(int exitCode);

// Arranges for EndAtExit to run, with the exit status, when the process exits while a run goes
// on, where the platform can; once per process.
void EndStepAtExit();

}  // namespace console
