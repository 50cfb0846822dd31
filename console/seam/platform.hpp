// The seams between the console core and the platform it runs on. The core calls the first eight,
// which each platform defines once (a native POSIX process, Windows, a web page); the platform
// calls the last two. A platform sees of the core only its seams: this header, the standard
// streams (standard_streams.hpp), the program's way in and out of the console (console_entry.hpp)
// and the text of a fault's report (fault_report_text.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fault_report_text.hpp"
#include "front_end.hpp"

namespace console {

// Picks the front end for this process's standard input and output.
std::unique_ptr<FrontEnd> ChooseFrontEnd();

// The longest window title, in the console's characters.
inline constexpr std::size_t kMaxTitleLength = 79;

// The full path of the running executable, cut to the longest title.
std::string ExecutableTitle();

// SENARAI_RIWAYAT, the run's record's setting, as the environment gives it: a file's name in
// UTF-8 on Windows, whatever its code page, and in the file system's bytes elsewhere. Nothing
// when it is not set.
std::optional<std::string> RecordSetting();

// The file named as RecordSetting gives names, opened to be written from its start in binary,
// so that its bytes are the same on every system; null when it cannot be.
std::FILE* OpenToWrite(const std::string& name);

// Arranges for EndRunAtExit to run, with the exit status, when the process exits while a run
// goes on, where the platform can; once per process. Whether it could: a run then ends through
// the process's exit, StopProgram's too, so that what exit handlers and static destructors write
// goes where it goes when the program leaves main.
bool ArrangeRunEndAtExit();

// Arranges, once per process and where the platform can, that a fault of the program (a
// division by zero, a bad memory access, a stack overflow, an uncaught C++ exception) ends the run
// through EndRunWithFault. Called as a run starts, before the front end is chosen, so that a
// front end's own handlers for the same signals give way.
void ArrangeFaultReports();

// Routes the program's standard streams through the console while a run goes on, where the
// platform can: the C++ streams (RouteCppStreams) and the C library's; once per process. Called
// once the front end is chosen, which keeps the streams it was given.
void RouteStandardStreams();

// The one way a front end ends the process, once it has presented the end of the run.
[[noreturn]] void EndProcess(int exitCode);

// Defined by the core, called by the platform: the end of a run whose program left main, or
// called exit, without StopProgram. The end step runs as after StopProgram, and the process
// then ends with `status`. Nothing when the run has already ended.
void EndRunAtExit(int status);

// Defined by the core, called by the platform when the program faulted outside the console (see
// console_entry.hpp): the run ends with the report (fault_report_text.hpp), everything written
// before it shown first.
[[noreturn]] void EndRunWithFault(const FaultReport& report);

// The place in the program's own code where the fault with `context` (the platform's record of
// the faulting thread, or null for the code that calls this: an exception's throw) happened, as
// the executable's debug information tells; not known when it has none. `functionStart`: the
// line where the function begins rather than the line at which it stood, for a stack overflow,
// whose faulting line moves with the stack's place in memory.
ReportPlace FaultPlace(const void* context, bool functionStart);

// Storage that nothing may touch, `bytes` long, reserved once; null where the platform has none.
void* ReserveUntouchable(std::size_t bytes);

// Defined by the core, called by the platform in the child of a fork(): the run is the parent's.
// In the child the console shows nothing, its reads find the input ended, and its end leaves the
// terminal alone.
void LeaveRunToParent();

// Defined by the core, called by the platform: the run ends at once, as it does when the window
// is closed, with everything written shown or written out first.
[[noreturn]] void EndRunAtOnce();

// Defined by the core, called by the platform from a signal handler on the program's thread, when
// that finds the program running its own code outside the console while something waits that an
// output operation would take: a break key, keys typed meanwhile, or a signal that closes the
// window. The console takes it as an output operation would, so that a break or a closed window
// ends the run there; it returns when nothing ended it.
void TakeWhatWaitsWhereTheProgramStands();

}  // namespace console
