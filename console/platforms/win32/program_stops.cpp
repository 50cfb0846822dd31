#include "program_stops.hpp"

#include <windows.h>

#include <cstdint>

#include "console_entry.hpp"
#include "platform.hpp"
#include "standard_streams.hpp"

namespace console {

namespace {

// A look a while after the event gives a console operation the time to take it first.
constexpr DWORD kStopDelayMs = 100;
constexpr DWORD kRetryMs = 20;
constexpr int kLibraryTries = 100;  // two seconds of them
constexpr int kConsoleTries = 500;  // ten seconds inside the console, which takes it itself

HANDLE programsThread = nullptr;
std::uintptr_t codeStart = 0;  // the executable's image: the program's code, the console's and
std::uintptr_t codeEnd = 0;    // the list's, linked into it

bool InProgramsCode(std::uintptr_t code) {
    return code >= codeStart && code < codeEnd;
}

std::uintptr_t ProgramCounter(const CONTEXT& context) {
#if defined(_M_X64) || defined(__x86_64__)
    return static_cast<std::uintptr_t>(context.Rip);
#elif defined(_M_IX86) || defined(__i386__)
    return static_cast<std::uintptr_t>(context.Eip);
#else
    (void)context;
    return 0;
#endif
}

// Suspends the program's thread; true when it stands where the stop may be taken, and then stays
// suspended.
bool SuspendWhereItMayStop(int libraryTries) {
    if (SuspendThread(programsThread) == static_cast<DWORD>(-1)) return false;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    bool stands = GetThreadContext(programsThread, &context) && RunGoesOn() &&
                  !ProgramInsideConsole() &&
                  (InProgramsCode(ProgramCounter(context)) || libraryTries >= kLibraryTries);
    if (!stands) ResumeThread(programsThread);
    return stands;
}

}  // namespace

bool PrepareStops() {
    static bool prepared = false;
    if (prepared) return programsThread != nullptr;
    prepared = true;
    auto* image = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    codeStart = reinterpret_cast<std::uintptr_t>(image);
    codeEnd = codeStart + headers->OptionalHeader.SizeOfImage;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                         &programsThread, THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, 0)) {
        programsThread = nullptr;
    }
    return programsThread != nullptr;
}

void StopTheProgramWhereItStands() {
    if (programsThread == nullptr || GetCurrentThreadId() == GetThreadId(programsThread)) return;
    Sleep(kStopDelayMs);
    int libraryTries = 0;
    for (int consoleTries = 0; RunGoesOn(); Sleep(kRetryMs)) {
        if (ProgramInsideConsole()) {
            if (++consoleTries == kConsoleTries) return;
            continue;
        }
        if (!SuspendWhereItMayStop(libraryTries++)) continue;
        TakeWhatWaitsWhereTheProgramStands();
        // Nothing ended the run: a console operation had taken what waited.
        ResumeThread(programsThread);
        return;
    }
}

}  // namespace console
