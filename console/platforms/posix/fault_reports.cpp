#include "fault_reports.hpp"

#include <dlfcn.h>
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <unwind.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <senarai/console.hpp>
#include "console_entry.hpp"
#include "fault_report_text.hpp"
#include "machine_context.hpp"
#include "platform.hpp"
#include "program_stops.hpp"
#include "signals.hpp"
#include "standard_streams.hpp"
#include "terminal_settings.hpp"

namespace console {

namespace {

// The handlers draw the report on a terminal and run the process's exit on this stack.
constexpr std::size_t kFaultStackSize = 256 * 1024;
alignas(64) char faultStack[kFaultStackSize];

// Below the stack's lowest possible page the kernel keeps a gap that also faults.
constexpr std::uintptr_t kStackGuardGap = 1 << 20;
// How near the stack pointer a fault counts as the stack's, when the stack has no size limit.
constexpr std::uintptr_t kNearStackPointer = 1 << 16;

void (*giveBackAtOnce)() = nullptr;
volatile sig_atomic_t faultsTaken = 0;
// While the place of a fault is looked up, a fault in the lookup itself (a stack or debug
// information that cannot be read) comes back here, and the place is then not known.
sigjmp_buf placeLookup;
volatile sig_atomic_t lookingUpPlace = 0;
std::uintptr_t stackTop = 0;  // an address near the top of the program's stack

void GiveBackAtOnce() {
    if (giveBackAtOnce != nullptr) giveBackAtOnce();
    GiveTerminalSettingsBack();
}

void WriteLine(std::string_view text) {
    (void)!write(STDERR_FILENO, text.data(), text.size());
    (void)!write(STDERR_FILENO, "\n", 1);
}

// The short end: nothing of the console's state is trusted.
[[noreturn]] void EndAtOnceAfterFault(const FaultReport& report) {
    GiveBackAtOnce();
    WriteLine(FullReport(report).data());
    _exit(report.number);
}

// The place in the program's code, where reports name it; one that cannot be read is not known.
ReportPlace PlaceOfFault(const void* context, bool functionStart) {
    if (!ReportsNameThePlace()) return {};
    if (sigsetjmp(placeLookup, 1) != 0) {
        lookingUpPlace = 0;
        return {};
    }
    lookingUpPlace = 1;
    auto place = FaultPlace(context, functionStart);
    lookingUpPlace = 0;
    return place;
}

bool OnProgramsThread() {
    return gettid() == getpid();
}

// Whether the run may end through the console, as after StopWithError; taking a fault counts it.
bool FaultEndsRunNormally() {
    bool first = faultsTaken == 0;
    faultsTaken = faultsTaken + 1;
    return first && OnProgramsThread() && RunGoesOn() && !ProgramInsideConsole();
}

// The report of a fault at code `offset` in its object: named by the place in the program's
// code where that is known, so that one source names one place in every build.
[[noreturn]] void EndWithFault(FaultReport report, const void* context, std::uintptr_t offset) {
    report.position = PositionOfCode(offset);
    report.place = PlaceOfFault(context, report.number == kErrorStackOverflow);
    if (report.place.Known()) report.position = PositionOfPlace(report.place);
    if (FaultEndsRunNormally()) EndRunWithFault(report);
    EndAtOnceAfterFault(report);
}

// The offset of `code` in the executable or library it belongs to.
std::uintptr_t OffsetInItsObject(std::uintptr_t code) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(code), &info) == 0 || info.dli_fbase == nullptr) return code;
    return code - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

// A fault on the program's stack below everything it ever used: the stack has run out. Without
// a size limit the stack ends wherever the next mapping begins, so a fault near the stack
// pointer counts then.
bool StackOverflowed(std::uintptr_t address, std::uintptr_t stackPointer) {
    rlimit limit{};
    bool limited = getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
                   limit.rlim_cur < stackTop;
    if (limited) {
        auto lowest = stackTop - static_cast<std::uintptr_t>(limit.rlim_cur);
        return address < stackTop && address + kStackGuardGap >= lowest;
    }
    return address + kNearStackPointer >= stackPointer &&
           address < stackPointer + kNearStackPointer;
}

// The run-time error of a fault; 0 for a signal that no fault of the program's code raised: one
// sent by a process (kill, raise, abort), or ILL, TRAP and SYS.
std::uint16_t ErrorOfFault(int number, const siginfo_t* info, const void* context) {
    if (info->si_code <= 0) return 0;
    if (number == SIGFPE) return kErrorDivisionByZero;
    if (number == SIGSEGV &&
        StackOverflowed(reinterpret_cast<std::uintptr_t>(info->si_addr), StackPointer(context)))
        return kErrorStackOverflow;
    if (number == SIGSEGV || number == SIGBUS) return kErrorMemoryAccess;
    return 0;
}

// The code a fault's report names: the faulting instruction; for a stack overflow the start of
// the function that ran out of stack, since where in it the stack ends moves with the stack's
// place in memory from run to run.
std::uintptr_t FaultingCode(std::uint16_t error, const void* context) {
    auto code = ProgramCounter(context);
    if (error != kErrorStackOverflow) return code;
    void* function = _Unwind_FindEnclosingFunction(reinterpret_cast<void*>(code));
    return function != nullptr ? reinterpret_cast<std::uintptr_t>(function) : code;
}

void OnFault(int number, siginfo_t* info, void* context) {
    if (lookingUpPlace != 0) siglongjmp(placeLookup, 1);
    auto error = ErrorOfFault(number, info, context);
    if (error == 0) {
        // abort() (a failed assertion), or a signal that a process sent: what was written is
        // shown or written out first, then the process ends as the signal would.
        EndAsSignalAtTheEnd(number);
        if (FaultEndsRunNormally()) EndRunAtOnce();
        GiveBackAtOnce();
        EndAsSignal(number);
    }
    FaultReport report{error, 0, {}, {}, {}};
    if (error == kErrorMemoryAccess) {
        if (const char* cause = CauseOfFaultAt(info->si_addr)) report.cause = cause;
    }
    EndWithFault(report, context, OffsetInItsObject(FaultingCode(error, context)));
}

// Walks the stack out of the terminate handler: past the frames of this file's object, then past
// those of the C++ library, to the first frame of the program's object again, which threw.
struct ThrowSiteWalk {
    const void* programBase;
    int stage = 0;  // 0: the unwinder's own frames, 1: the handler's, 2: the C++ library's
    std::uintptr_t offset = 0;
};

_Unwind_Reason_Code StepTowardsThrowSite(_Unwind_Context* context, void* argument) {
    auto& walk = *static_cast<ThrowSiteWalk*>(argument);
    auto code = static_cast<std::uintptr_t>(_Unwind_GetIP(context));
    if (code == 0) return _URC_END_OF_STACK;
    --code;  // inside the call, not behind it
    Dl_info info{};
    bool inProgram =
        dladdr(reinterpret_cast<void*>(code), &info) != 0 && info.dli_fbase == walk.programBase;
    if (walk.stage == 0 && inProgram) walk.stage = 1;
    if (walk.stage == 1 && !inProgram) walk.stage = 2;
    if (walk.stage == 2 && inProgram) {
        walk.offset = code - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}

std::uintptr_t ThrowSiteOffset() {
    Dl_info own{};
    if (dladdr(reinterpret_cast<void*>(&ThrowSiteOffset), &own) == 0) return 0;
    ThrowSiteWalk walk{own.dli_fbase};
    _Unwind_Backtrace(StepTowardsThrowSite, &walk);
    return walk.offset;
}

[[noreturn]] void OnTerminate() {
    auto message = CurrentExceptionMessage();
    auto cause = CauseOfUncaught(CurrentExceptionType());
    EndWithFault({kErrorUncaughtException, 0, message, {}, cause}, nullptr, ThrowSiteOffset());
}

// The handlers run on the fault stack, unless the program (or a sanitizer) already gave this
// thread a stack of its own for them.
void UseFaultStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
    stack_t own{};
    own.ss_sp = faultStack;
    own.ss_size = sizeof faultStack;
    sigaltstack(&own, nullptr);
}

// A child of fork() inherits the run; its window and terminal stay the parent's.
void InForkedChild() {
    ForgetTerminalSettings();
    LeaveRunToParent();
}

}  // namespace

void ArrangeFaultReports() {
    static bool arranged = false;
    if (arranged) return;
    arranged = true;
    int top = 0;
    stackTop = reinterpret_cast<std::uintptr_t>(&top);
    UseFaultStack();
    PrepareStops();
    pthread_atfork(nullptr, nullptr, InForkedChild);
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    sigemptyset(&action.sa_mask);
    // A fault inside the report's own work comes back to the handler, which then ends at once.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (int number : FaultSignals()) {
        if (HasDefaultAction(number)) sigaction(number, &action, nullptr);
    }
    std::set_terminate(OnTerminate);
}

void* ReserveUntouchable(std::size_t bytes) {
    void* storage = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return storage == MAP_FAILED ? nullptr : storage;
}

void SetTerminalGiveBackAtOnce(void (*giveBack)()) {
    giveBackAtOnce = giveBack;
}

}  // namespace console
