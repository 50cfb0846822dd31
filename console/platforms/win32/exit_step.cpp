#include "exit_step.hpp"

#include <windows.h>

#include <cstdlib>

#include "platform.hpp"

// The C run time's own _cexit, through its import: the module it lies in is the C run time's,
// whichever DLL that is (msvcrt.dll, or ucrtbase.dll behind its API sets).
extern "C" void(__cdecl* __imp__cexit)();

namespace {

bool runEndArranged = false;
bool inRealExit = false;
bool exiting = false;

using ExitFunction = void(__cdecl*)(int);

// The C run time's exit, found in its module at run time: a reference by name would be this
// file's own definition.
ExitFunction RuntimeExit() {
    HMODULE runtime = nullptr;
    constexpr DWORD flags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(__imp__cexit), &runtime))
        return nullptr;
    return reinterpret_cast<ExitFunction>(reinterpret_cast<void*>(GetProcAddress(runtime, "exit")));
}

// An end step that is owed runs first, and ends the process itself; otherwise the C run time's
// exit runs the program's exit handlers and ends the process with `status`.
[[noreturn]] void ExitThroughEndStep(int status) {
    if (runEndArranged && !exiting) {
        exiting = true;
        console::EndRunAtExit(status);
    }
    exiting = true;
    inRealExit = true;
    if (auto runtimeExit = RuntimeExit()) runtimeExit(status);
    // What the C run time's exit does, should its module not say where that is.
    __imp__cexit();
    ExitProcess(static_cast<UINT>(status));
}

}  // namespace

// Every exit, main's return included.
extern "C" void __cdecl exit(int status) {
    ExitThroughEndStep(status);
}

extern "C" [[noreturn]] void __wrap_exit(int status) {
    ExitThroughEndStep(status);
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
