// A program run on a pseudo-terminal of a given size, typed lines by a driver that waits for each
// prompt: a line is typed only once the program has read everything typed before it, has written
// nothing that the driver has not read back, and is blocked waiting for input. The first two are
// the kernel's own counts of the program's reads and writes (/proc/PID/io), so that bytes still
// on their way through the terminal (typed or shown) never pass for a program that waits. What
// the program writes to other files before its first wait (its output gone quiet) is left out.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// What the kernel counts of a process's input and output (/proc/PID/io).
struct ProcessIo {
    long long bytesRead = 0;     // rchar
    long long bytesWritten = 0;  // wchar
    long long reads = 0;         // syscr
    long long writes = 0;        // syscw

    bool operator==(const ProcessIo&) const = default;
};

struct TerminalSize {
    unsigned short rows = 27;
    unsigned short columns = 80;
};

struct TypedRunOptions {
    TerminalSize size;
    // Shown once the last line is taken and the program waits again; the run fails without it.
    std::string endMarker;
    // Typed at the first wait, before the first line and before the counts and the clock start
    // (F2, say, to hide the list beside the window); the program must answer with
    // `openingMarker` and wait again.
    std::string openingKeys;
    std::string openingMarker;
    // Typed after the end, to let the program go.
    std::string closingKeys = "\x1b";
    // Keeps everything the program sent, not only the last few kilobytes.
    bool keepAllOutput = false;
    // Longest time the program may take to come back to a wait, before the run fails.
    std::chrono::milliseconds stepBound{20000};
};

struct TypedRun {
    bool completed = false;
    std::string failure;     // why not, when not completed
    double seconds = 0;      // from the first wait to the wait after the last line
    double cpuSeconds = 0;   // the program's time on a processor in that time
    std::size_t lines = 0;   // lines typed
    ProcessIo betweenWaits;  // from the first wait to the last
    // The same of the program's main thread alone: without what a thread of its own did
    // meanwhile, which a busy machine lets in more often.
    ProcessIo mainThreadBetweenWaits;
    int exitStatus = -1;     // waitpid's status once the closing keys were typed
    std::string lastOutput;  // the last few kilobytes the program sent, or all of it
};

// Runs `command` (the program's path and its arguments) with TERM=xterm-256color on a terminal of
// the given size, types each line and a carriage return at each prompt, then the closing keys,
// and reaps the program.
TypedRun TypeLines(const std::vector<std::string>& command, const std::vector<std::string>& lines,
                   const TypedRunOptions& options);

}  // namespace bench
