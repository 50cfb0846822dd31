// The one way a front end ends the process, once it has presented the end of the run.
#pragma once

namespace console {

[[noreturn]] void EndProcess(int exitCode);

}  // namespace console
