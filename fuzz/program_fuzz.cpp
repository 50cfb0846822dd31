// One whole program, run in this process on arbitrary input through the stream front end: it
// ends with exit code 0, 106, 203 or 255, reports on standard error only for a run-time error,
// and writes output in which no screen line is longer than 80 characters.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "platform.hpp"

int ProgramMain();  // the program's main sequence, compiled under this name

namespace {

struct ProgramEnded {
    int exitCode;
};

void Check(bool holds) {
    if (!holds) std::abort();
}

// A file in memory that stands in for one of the program's standard streams.
struct Stream {
    int fd = memfd_create("stream", 0);
    int saved;
    int target;

    explicit Stream(int standardFd) : saved(dup(standardFd)), target(standardFd) {}

    void Attach(std::string_view content) {
        Check(ftruncate(fd, 0) == 0);
        Check(pwrite(fd, content.data(), content.size(), 0) ==
              static_cast<ssize_t>(content.size()));
        lseek(fd, 0, SEEK_SET);
        dup2(fd, target);
    }

    std::string Detach() {
        dup2(saved, target);
        std::string content(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
        Check(pread(fd, content.data(), content.size(), 0) == static_cast<ssize_t>(content.size()));
        return content;
    }
};

// Replays the output as a screen would take it: printable bytes fill columns, '\n' and a form
// feed start a line, "\b \b" takes one column back, a bell takes none.
void CheckOutput(const std::string& output) {
    int column = 0;
    for (std::size_t i = 0; i < output.size(); ++i) {
        auto c = static_cast<unsigned char>(output[i]);
        if (c == '\n' || c == '\f') {
            column = 0;
        } else if (c == '\b') {
            Check(output.compare(i, 3, "\b \b") == 0 && column > 0);
            --column;
            i += 2;
        } else if (c != '\a') {
            Check(c >= 32);
            if (++column == 80) Check(i + 1 < output.size() ? output[i + 1] == '\n' : true);
        }
    }
}

}  // namespace

namespace console {
void EndProcess(int exitCode) {
    throw ProgramEnded{exitCode};
}
// Each run ends by EndProcess's throw, never through the process's exit.
bool ArrangeRunEndAtExit() {
    return false;
}
}  // namespace console

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stream input(STDIN_FILENO), output(STDOUT_FILENO), errors(STDERR_FILENO);
    struct sigaction interrupt {};
    sigaction(SIGINT, nullptr, &interrupt);

    input.Attach({reinterpret_cast<const char*>(data), size});
    output.Attach("");
    errors.Attach("");
    int exitCode = -1;
    try {
        ProgramMain();
    } catch (const ProgramEnded& ended) {
        exitCode = ended.exitCode;
    }
    input.Detach();
    auto written = output.Detach();
    auto reported = errors.Detach();
    sigaction(SIGINT, &interrupt, nullptr);

    Check(exitCode == 0 || exitCode == 106 || exitCode == 203 || exitCode == 255);
    static const std::regex report("Runtime error (106|203) at 0001:[0-9A-F]{4}\\.\n");
    if (exitCode == 106 || exitCode == 203) {
        Check(std::regex_match(reported, report) && reported.find(std::to_string(exitCode)) == 14);
    } else {
        Check(reported.empty());
    }
    CheckOutput(written);
    return 0;
}
