// Runs a built program as a child process with its standard streams on pipes, within a time bound.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
    std::string output;  // what the program wrote on standard output
    std::string errors;  // what it wrote on standard error
    int exitCode = -1;   // -1 when it did not exit by itself
    int signal = 0;      // the signal that ended it, if one did
    bool timedOut = false;
    // From the signal sent while the program was blocked or computing (signalWhenBlocked,
    // signalWhenComputing) to its end.
    std::chrono::milliseconds endAfterSignal{-1};
    std::size_t answered = 0;  // how many prompts of a conversation came and were answered
};

struct RunOptions {
    std::chrono::milliseconds timeLimit{10000};
    std::size_t keepOutput = std::string::npos;  // close standard output after this many bytes
    int signalAfterOutput = 0;                   // send this signal once some output has come
    bool closeInput = true;     // close standard input once `input` is written, as a pipe's end
    std::size_t dataLimit = 0;  // when not 0, the program's heap and data may take this many bytes

    // Hostile surroundings.
    bool nonBlockingInput = false;   // the program's standard input is O_NONBLOCK
    bool nonBlockingOutput = false;  // the program's standard output is O_NONBLOCK
    // A slow writer: each line of `input` is written only once the output has grown since the
    // line before it went in, so the program keeps finding its input empty.
    bool inputLineByLine = false;
    // A slow reader: at most 4 KB per read, with this pause behind every read.
    std::chrono::milliseconds readerPause{0};
    // After this many bytes the output is no longer read, but its pipe stays open.
    std::size_t stopReadingAfter = std::string::npos;
    // Sent once the program sits in a write, or in a wait for its descriptors, with its output
    // not read.
    int signalWhenBlocked = 0;
    // Sent once the program has computed for a fifth of a second of processor time: one that
    // never ends by itself is then in its computation.
    int signalWhenComputing = 0;
    std::string outputPath{};  // when not empty, standard output goes to this file, not a pipe
    rlim_t fileSizeLimit = 0;  // when not 0, the largest file the program may write
    std::vector<std::string> environment{};  // NAME=value settings added for the program
};

RunResult RunProgram(const std::string& path, const std::string& input, RunOptions options = {});

// The same for a command with arguments; `command[0]` is looked up on the PATH.
RunResult RunCommand(const std::vector<std::string>& command, const std::string& input = "",
                     RunOptions options = {});

// The number of the system call the process sits in, or -1 when it runs or is gone.
long SystemCallOf(pid_t process);

// The processor time the process has used so far, in milliseconds; -1 when it is gone.
long ComputedMilliseconds(pid_t process);
// One turn of a conversation: the output so far ends with `prompt`, then `answer` is typed.
struct Exchange {
    std::string prompt;
    std::string answer;
};

// Runs a program with its standard streams on pipes and types each answer only once its prompt
// has been read from the output, as a person at a terminal would; standard input stays open.
// A prompt that does not come before the time bound leaves the run timed out.
RunResult Converse(const std::string& path, const std::vector<Exchange>& exchanges,
                   std::chrono::milliseconds timeLimit);

}  // namespace testing_support
