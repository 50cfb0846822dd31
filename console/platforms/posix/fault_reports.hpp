// A fault of the program as a run-time error: a division by zero ends the run with error 200, a
// stack overflow with 202, another bad memory access (a null or wild pointer) with 216, and a C++
// exception that nobody caught with 217, its message on a line before the report. The report
// names the place in the program's own code where the fault happened (fault_places.cpp), by the
// function, file and line that its debug information gives and the position of that file and
// line; without debug information, the faulting instruction (for a stack overflow, the function
// that ran out of stack; for an exception, the code that threw it) by its offset in the
// executable or library it belongs to, so that one place gives one report in every run. A fault
// at a released node's link names that cause.
//
// A fault in the program's own code ends the run as StopWithError would: everything written
// before it is shown, then the report. A fault that may have found the console's own state
// half-changed takes the short end instead, which asks nothing of the console: the terminal is
// given back at once, the report goes to standard error, and the process ends. That is a fault
// while the program is inside a console operation (console_entry.hpp), on a thread other than
// the program's, before a run or after its end has begun, or a second fault while the first is
// being reported.
#pragma once

#include "platform.hpp"

namespace console {

// ArrangeFaultReports (platform.hpp) sets the handlers of SEGV, BUS and FPE, on a stack of their
// own so that a stack overflow can be reported too, and the handler of std::terminate. A signal
// that does not have its default action keeps its handler (a sanitizer's, or the program's own).
// ILL, TRAP, ABRT and SYS, and any of them that a process sends (kill), give the terminal back at
// once and then end the process as they would.

// What gives the terminal back at once on the short end, with nothing but calls that are safe in
// a signal handler; set by the front end that holds the terminal. The terminal's saved settings
// are given back beside it in any case (terminal_settings.hpp).
void SetTerminalGiveBackAtOnce(void (*giveBack)());

}  // namespace console
