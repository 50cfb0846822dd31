#include "exit_step.hpp"

#include <cstdlib>

#include "platform.hpp"

namespace {

bool runEndArranged = false;
bool inRealExit = false;
bool exiting = false;

}  // namespace

extern "C" [[noreturn]] void __real_exit(int status);

// Every exit, main's return included, passes here when the program was linked with
// -Wl,--wrap=exit; an end step that is owed runs first, and ends the process itself.
extern "C" [[noreturn]] void __wrap_exit(int status) {
    if (runEndArranged && !exiting) {
        exiting = true;
        console::EndRunAtExit(status);
    }
    exiting = true;
    inRealExit = true;
    __real_exit(status);
}

namespace console {

bool ArrangeRunEndAtExit() {
    runEndArranged = true;
    return true;
}

bool MarkProcessExiting() {
    exiting = true;
    return inRealExit;
}

}  // namespace console
