#include "program_stops.hpp"

#include <elf.h>
#include <link.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "console_entry.hpp"
#include "machine_context.hpp"
#include "platform.hpp"
#include "standard_streams.hpp"

namespace console {

namespace {

// A look a while after what asked for it gives a console operation the time to take it first.
constexpr long kStopDelayMs = 100;
// While the program is inside a library, or inside the console with a signal still waiting.
constexpr long kLibraryRetryMs = 20;
constexpr long kConsoleRetryMs = 100;
constexpr int kLibraryTries = 100;  // two seconds of them

// The executable's own code: the program's, and the console's and the list's, linked into it.
struct CodeRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};
std::array<CodeRange, 8> programCode{};
std::size_t programCodeRanges = 0;

timer_t stopTimer{};
bool stopsReady = false;
volatile sig_atomic_t stopAsked = 0;
volatile sig_atomic_t signalWaits = 0;  // an ending signal waits: look until the run ends
int libraryTries = 0;

int NoteCodeOfExecutable(dl_phdr_info* info, std::size_t, void*) {
    // The first object is the executable itself.
    for (int header = 0; header < info->dlpi_phnum; ++header) {
        const auto& segment = info->dlpi_phdr[header];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
        if (programCodeRanges == programCode.size()) break;
        auto start = static_cast<std::uintptr_t>(info->dlpi_addr + segment.p_vaddr);
        programCode[programCodeRanges++] = {start, start + segment.p_memsz};
    }
    return 1;
}

bool InProgramsCode(std::uintptr_t code) {
    for (std::size_t range = 0; range < programCodeRanges; ++range) {
        if (code >= programCode[range].start && code < programCode[range].end) return true;
    }
    return false;
}

void Arm(long ms) {
    itimerspec when{};
    when.it_value.tv_sec = ms / 1000;
    when.it_value.tv_nsec = (ms % 1000) * 1000000;
    timer_settime(stopTimer, 0, &when, nullptr);
}

void OnStopSignal(int, siginfo_t*, void* context) {
    int errorBefore = errno;
    if (stopAsked && RunGoesOn()) {
        if (ProgramInsideConsole()) {
            // The console takes it itself; a signal that waits is looked at again, should the
            // operation have made its last look before the signal came.
            if (signalWaits) {
                Arm(kConsoleRetryMs);
            } else {
                stopAsked = 0;
            }
        } else if (!InProgramsCode(ProgramCounter(context)) && ++libraryTries < kLibraryTries) {
            Arm(kLibraryRetryMs);
        } else {
            libraryTries = 0;
            if (!signalWaits) stopAsked = 0;
            TakeWhatWaitsWhereTheProgramStands();
            // Still going on: a signal that waits is looked at again.
            if (stopAsked) Arm(kConsoleRetryMs);
        }
    }
    errno = errorBefore;
}

}  // namespace

int StopSignal() {
    return SIGRTMIN + 1;  // SIGRTMIN is the terminal's write bound's
}

bool PrepareStops() {
    static bool prepared = false;
    if (prepared) return stopsReady;
    prepared = true;
    dl_iterate_phdr(NoteCodeOfExecutable, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // On the fault stack: the program may be deep in a recursion that left its own stack full.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    if (sigaction(StopSignal(), &action, nullptr) != 0) return false;
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = StopSignal();
    event._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
    stopsReady = timer_create(CLOCK_MONOTONIC, &event, &stopTimer) == 0;
    return stopsReady;
}

void AskToStopTheProgram(StopReason reason) {
    if (!stopsReady) return;
    if (reason == StopReason::endingSignal) signalWaits = 1;
    if (stopAsked) return;
    stopAsked = 1;
    Arm(kStopDelayMs);
}

}  // namespace console
