// The seams between the console core and the platform it runs on. The core calls the first four,
// which each platform defines once (a native POSIX process, a web page); the platform calls the
// last one. Nothing else of a platform reaches the core.
#pragma once

#include <memory>
#include <string>

#include "front_end.hpp"

namespace console {

// Picks the front end for this process's standard input and output.
std::unique_ptr<FrontEnd> ChooseFrontEnd();

// The full path of the running executable, cut to the longest title.
std::string ExecutableTitle();

// Arranges for EndRunAtExit to run, with the exit status, when the process exits while a run
// goes on, where the platform can; once per process.
void ArrangeRunEndAtExit();

// The one way a front end ends the process, once it has presented the end of the run.
[[noreturn]] void EndProcess(int exitCode);

// Defined by the core, called by the platform: the end of a run whose program left main, or
// called exit, without StopProgram. The end step runs as after StopProgram, and the process
// then ends with `status`. Nothing when the run has already ended.
void EndRunAtExit(int status);

}  // namespace console
