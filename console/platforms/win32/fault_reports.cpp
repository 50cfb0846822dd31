// A fault of a Windows program as a run-time error, as on POSIX: an integer division by zero ends
// the run with error 200, a stack overflow with 202, an access violation (a null or wild pointer)
// with 216, and a C++ exception nobody caught with 217, its message on a line before the report.
// The report names the place in the program's own code where the fault happened, read from the
// executable's debug information (debug_places.hpp), by the same position that the same source
// gives on Linux; without debug information a hardware fault's report names the faulting
// instruction by its offset in the module it lies in, and an exception's names no place (0000).
//
// A fault outside the console ends the run through the core, everything written before it
// shown. One inside a console operation, on another thread, outside a run, or while a fault is
// being reported, ends at once with the report on standard error: the console's state may be
// half-changed.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include <senarai/console.hpp>
#include "console_entry.hpp"
#include "fault_places.hpp"
#include "fault_report_text.hpp"
#include "platform.hpp"
#include "program_stops.hpp"
#include "standard_streams.hpp"

namespace console {

namespace {

// Room the stack keeps for the handler of its overflow, which hands the report to a thread with a
// stack of its own.
constexpr ULONG kStackKeptForTheHandler = 64 * 1024;

DWORD programsThread = 0;
// The filter that was there before: the C run time's, which turns a C++ exception nobody caught
// into a call of std::terminate.
LPTOP_LEVEL_EXCEPTION_FILTER filterBefore = nullptr;
volatile LONG faultsTaken = 0;

// `forProgram`: the fault is the program thread's, reported by a thread that stands in for it.
bool FaultEndsRunNormally(bool forProgram) {
    bool first = InterlockedIncrement(&faultsTaken) == 1;
    return first && (forProgram || GetCurrentThreadId() == programsThread) && RunGoesOn() &&
           !ProgramInsideConsole();
}

// The line as it is, with no CR put in front of its line end (as the stream front end writes).
void WriteLineToStandardError(std::string_view text) {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    WriteFile(error, "\n", 1, &written, nullptr);
}

[[noreturn]] void EndAtOnceAfterFault(const FaultReport& report) {
    WriteLineToStandardError(FullReport(report).data());
    ExitProcess(report.number);
}

// The report named by the place in the program's code where that is known. `context`: the
// faulting thread's registers, or null for the code that calls this (an exception's throw).
// `forProgram`: reported by a thread that stands in for the program's.
[[noreturn]] void EndWithFault(FaultReport report, const CONTEXT* context,
                               bool forProgram = false) {
    if (ReportsNameThePlace()) {
        report.place = FaultPlace(context, report.number == kErrorStackOverflow);
        if (report.place.Known()) report.position = PositionOfPlace(report.place);
    }
    if (FaultEndsRunNormally(forProgram)) EndRunWithFault(report);
    EndAtOnceAfterFault(report);
}

std::uintptr_t OffsetInItsModule(const void* code) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(code), &module))
        return reinterpret_cast<std::uintptr_t>(code);
    return reinterpret_cast<std::uintptr_t>(code) - reinterpret_cast<std::uintptr_t>(module);
}

std::uint16_t ErrorOf(DWORD code) {
    switch (code) {
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
            return kErrorDivisionByZero;
        case EXCEPTION_STACK_OVERFLOW:
            return kErrorStackOverflow;
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_IN_PAGE_ERROR:
        case EXCEPTION_DATATYPE_MISALIGNMENT:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
            return kErrorMemoryAccess;
        default:
            return 0;
    }
}

// The address an access violation tried to reach, or null.
const void* AddressOfAccess(const EXCEPTION_RECORD& record) {
    if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2)
        return nullptr;
    return reinterpret_cast<const void*>(record.ExceptionInformation[1]);
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* fault) {
    const auto& record = *fault->ExceptionRecord;
    auto number = ErrorOf(record.ExceptionCode);
    if (number == 0)
        return filterBefore != nullptr ? filterBefore(fault) : EXCEPTION_CONTINUE_SEARCH;
    FaultReport report{
        number, PositionOfCode(OffsetInItsModule(record.ExceptionAddress)), {}, {}, {}};
    if (const char* cause = CauseOfFaultAt(AddressOfAccess(record))) report.cause = cause;
    EndWithFault(report, fault->ContextRecord);
}

DWORD WINAPI ReportStackOverflow(void* argument) {
    const auto& fault = *static_cast<EXCEPTION_POINTERS*>(argument);
    FaultReport report{kErrorStackOverflow,
                       PositionOfCode(OffsetInItsModule(fault.ExceptionRecord->ExceptionAddress)),
                       {},
                       {},
                       {}};
    EndWithFault(report, fault.ContextRecord, true);
}

// A stack overflow leaves too little stack for the report, and reaches no unhandled-exception
// filter everywhere (wine's): it is taken first, and reported by a thread of its own while the
// program's thread waits for the end. Every other exception goes its way.
LONG WINAPI OnStackOverflow(EXCEPTION_POINTERS* fault) {
    if (fault->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW)
        return EXCEPTION_CONTINUE_SEARCH;
    HANDLE reporter = CreateThread(nullptr, 0, ReportStackOverflow, fault, 0, nullptr);
    if (reporter != nullptr) WaitForSingleObject(reporter, INFINITE);
    ExitProcess(kErrorStackOverflow);
}

[[noreturn]] void OnTerminate() {
    auto message = CurrentExceptionMessage();
    auto cause = CauseOfUncaught(CurrentExceptionType());
    EndWithFault({kErrorUncaughtException, PositionOfCode(0), message, {}, cause}, nullptr);
}

}  // namespace

void* ReserveUntouchable(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
}

void ArrangeFaultReports() {
    static bool arranged = false;
    if (arranged) return;
    arranged = true;
    programsThread = GetCurrentThreadId();
    ReadDebugInformationOfThisExecutable();
    PrepareStops();
    ULONG kept = kStackKeptForTheHandler;
    SetThreadStackGuarantee(&kept);
    AddVectoredExceptionHandler(1, OnStackOverflow);
    filterBefore = SetUnhandledExceptionFilter(OnUnhandledException);
    std::set_terminate(OnTerminate);
}

// The C++ streams go through the console; the C library's stdout and stdin stay the process's
// own on Windows (the C run time has no way to route them).
void RouteStandardStreams() {
    RouteCppStreams();
}

}  // namespace console
