// What a program in a web page takes from its platform: the page's location as the window title,
// the end of the run, and no setting or file for the run's record, which the page keeps.
#include <cstdlib>

#include "page_location.hpp"
#include "platform.hpp"
#include "work_beside.hpp"

namespace console {

std::string ExecutableTitle() {
    char location[kMaxTitleLength + 1] = {};
    auto length = page_location(location, sizeof location);
    return std::string(location, length < kMaxTitleLength ? length : kMaxTitleLength);
}

// Every program of the page ends through StopProgram or an end of the console's own.
bool ArrangeRunEndAtExit() {
    return false;
}

// A fault in WebAssembly traps the module, which the page reports itself.
void ArrangeFaultReports() {}

// Linear memory keeps nothing from any access: a released node's link leads nowhere that faults.
void* ReserveUntouchable(std::size_t) {
    return nullptr;
}

// The page's programs write and read through the console's operations alone: the streams' code
// would only weigh on every page.
void RouteStandardStreams() {}

// A page's program has one thread, which nothing works beside.
bool PrepareWorkBeside() {
    return false;
}
bool TakeConsoleBeside() {
    return false;
}
void LeaveConsoleBeside() {}

// A page's record is the page's to keep and save ("Simpan riwayat", ?riwayat=0): the module has
// no environment to set and no file system to save to.
std::optional<std::string> RecordSetting() {
    return std::nullopt;
}
std::FILE* OpenToWrite(const std::string&) {
    return nullptr;
}

// The module's runtime ends with the program; the page learns the exit code from it.
void EndProcess(int exitCode) {
    std::exit(exitCode);
}

}  // namespace console
