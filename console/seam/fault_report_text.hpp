// What a platform needs of the run-time error report to report a fault of the program itself,
// when the console's state can no longer be trusted: the report's text for a faulting place,
// made inside a signal handler, and the line that says which exception nobody caught.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// "Runtime error N at 0001:XXXX.", NUL-terminated, and made with neither heap storage nor the C
// library's formatting, so that it can report that no storage is left, and be made inside a
// fault's signal handler.
using ReportText = std::array<char, 48>;

// The report for a place that the platform names by its position (PositionOfCode).
ReportText RuntimeErrorReportAt(std::uint16_t number, unsigned position);

// The position of an instruction at `offset` bytes into the executable or library it belongs to:
// the same for one offset in every run, whatever address the code was loaded at, and different
// for any two offsets less than 64 KiB apart.
unsigned PositionOfCode(std::uintptr_t offset);

// The longest line before a report that says more (an exception's message).
inline constexpr std::size_t kMaxReportDetail = 240;

// The message of the exception being handled (a std::exception's what(), or a thrown text), for
// the line above the report of an exception that nobody caught; empty for anything else.
std::string CurrentExceptionMessage();

// The type of the exception being handled, as the program's source spells it
// ("std::out_of_range"); empty when there is none.
std::string CurrentExceptionType();

// The cause of an exception of `type` that nobody caught, "pengecualian std::out_of_range tidak
// ditangkap"; the plain one when the type is not known.
std::string CauseOfUncaught(std::string_view type);

// Where in the program's own code a run-time error came from, as its call site or its debug
// information tells: the file's name without its directory, the line, and the function when
// known. Fixed storage, so that a fault's handler can fill it.
struct ReportPlace {
    std::array<char, 96> file{};  // empty: the place is not known
    unsigned line = 0;
    std::array<char, 64> function{};  // empty: not known

    bool Known() const { return file[0] != '\0'; }
};

// `text` cut to fit `into`, NUL-terminated.
template <std::size_t size>
void CopyCut(std::array<char, size>& into, std::string_view text) {
    auto count = text.size() < size ? text.size() : size - 1;
    for (std::size_t at = 0; at < count; ++at) into[at] = text[at];
    into[count] = '\0';
}

// The position a known place gives: that of a call site at the same file and line, so that a
// fault names its place alike in every build of one source, on Linux as on Windows.
unsigned PositionOfPlace(const ReportPlace& place);

// Whether reports say where and why after the report line, in the program's terms: true for a
// program of one's own; the programs of the course keep their reports as they are
// (reference_reports.cpp).
bool ReportsNameThePlace();

// What a fault's report says: its number, its position, the line before it (an exception's
// message), and, after it, the place and the cause. An empty cause is the number's own.
struct FaultReport {
    std::uint16_t number = 0;
    unsigned position = 0;
    std::string_view detail;
    ReportPlace place;
    std::string_view cause;
};

// The whole report as its lines: the line before it, the report, and, where reports name the
// place, "Tempat: FILE:LINE, fungsi F" (or how to get the place named) and "Sebab: CAUSE". Made
// with no heap storage, inside a signal handler too; lines are separated by '\n', the last one
// not ended.
using FullReportText = std::array<char, 640>;
FullReportText FullReport(const FaultReport& report);

// Whether a file that debug information names is the program's own: neither the library's nor a
// header or source of the compiler's and its system's.
bool IsProgramsOwnFile(const char* path);

// A function's name from its linkage name, as the program's source spells it without its
// parameters ("Antrian::Tambah"); a name that is no C++ encoding stays as it is.
void ReadableFunctionName(const char* linkageName, std::array<char, 64>& into);

// The cause of a fault at an address that the list marks as released storage, or null.
const char* CauseOfFaultAt(const void* address);

}  // namespace console
