/*
 * Sends sanitizer reports into a memory file and copies them to standard error at the end. The
 * descriptor in reports also says whether anything is being kept: at -1 WriteKeptSanitizerReports
 * does nothing, so calling it twice is harmless. When the sanitizer ends the program, its callback
 * gives the terminal back before the reports are written.
 */
#include "sanitizer_reports.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

// The sanitizers' own calls, there only in a program that has one.
extern "C" {
void __sanitizer_set_report_fd(void* fd) __attribute__((weak));
void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
}

namespace console {

namespace {

int reports = -1;  // the file the reports go to while the window is up
void (*giveBackAtOnce)() = nullptr;

void AsFd(int fd) {
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)));
}

void OnSanitizersDeath() {
    if (giveBackAtOnce != nullptr) giveBackAtOnce();
    WriteKeptSanitizerReports();
}

}  // namespace

void KeepSanitizerReports(void (*giveBack)()) {
    // Weak symbols that nothing defines have a null address.
    if (__sanitizer_set_report_fd == nullptr || __sanitizer_set_death_callback == nullptr) return;
    reports = memfd_create("sanitizer-reports", MFD_CLOEXEC);
    if (reports < 0) return;
    giveBackAtOnce = giveBack;
    AsFd(reports);
    __sanitizer_set_death_callback(OnSanitizersDeath);
}

void WriteKeptSanitizerReports() {
    if (reports < 0) return;
    int kept = reports;
    // Cleared before the copying, so that a call arriving meanwhile returns at once.
    reports = -1;
    AsFd(STDERR_FILENO);
    char buffer[4096];
    for (off_t at = 0;;) {
        // Reads at its own offset, wherever writing left the file's position.
        auto count = pread(kept, buffer, sizeof buffer, at);
        if (count <= 0) break;
        at += count;
        for (ssize_t written = 0; written < count;) {
            auto step =
                write(STDERR_FILENO, buffer + written, static_cast<std::size_t>(count - written));
            if (step <= 0) return;
            written += step;
        }
    }
}

}  // namespace console
