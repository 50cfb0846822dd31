// Runs programs in rounds, each once a round one after the other (A B C A B C …), each with its
// standard input from a file and its output read from a pipe and dropped, and prints each one's
// median wall time and, for every pair asked for, the median of the ratios within the rounds
// with the least and the most, so that a machine whose speed drifts moves both sides of each
// ratio alike.
//   paired_runs ROUNDS WARMUP NAME=PROGRAM<INPUT ... [-- A/B ...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "paired.hpp"

extern char** environ;

namespace {

struct Command {
    std::string name;
    std::string program;
    std::string input;
};

// Seconds from the start of `command` until it has ended and its output has all been read.
double TimeOnce(const Command& command) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, command.input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char* arguments[] = {const_cast<char*>(command.program.c_str()), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, command.program.c_str(), &actions, nullptr, arguments, environ) != 0) {
        std::fprintf(stderr, "paired_runs: cannot start %s\n", command.program.c_str());
        std::exit(1);
    }
    close(out[1]);
    static char buffer[1 << 16];
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    waitpid(child, &status, 0);
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "paired_runs: %s ended with status %d\n", command.name.c_str(),
                     status);
        std::exit(1);
    }
    return seconds;
}

Command Parse(const std::string& text) {
    auto equals = text.find('='), from = text.find('<');
    if (equals == std::string::npos || from == std::string::npos || from < equals) {
        std::fprintf(stderr, "paired_runs: %s is not NAME=PROGRAM<INPUT\n", text.c_str());
        std::exit(2);
    }
    return {text.substr(0, equals), text.substr(equals + 1, from - equals - 1),
            text.substr(from + 1)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: paired_runs ROUNDS WARMUP NAME=PROGRAM<INPUT ... [-- A/B ...]\n");
        return 2;
    }
    int rounds = std::atoi(argv[1]), warmup = std::atoi(argv[2]);
    std::vector<Command> commands;
    std::vector<std::string> pairs;
    bool inPairs = false;
    for (int index = 3; index < argc; ++index) {
        std::string argument = argv[index];
        if (argument == "--") {
            inPairs = true;
        } else if (inPairs) {
            pairs.push_back(argument);
        } else {
            commands.push_back(Parse(argument));
        }
    }
    std::map<std::string, std::vector<double>> times;
    for (int round = -warmup; round < rounds; ++round) {
        for (const auto& command : commands) {
            double seconds = TimeOnce(command);
            if (round >= 0) times[command.name].push_back(seconds);
        }
    }
    for (const auto& command : commands) {
        auto spread = bench::SpreadOf(times[command.name]);
        std::printf("%s %.3f ms (%.3f to %.3f), median of %d\n", command.name.c_str(),
                    spread.median * 1000, spread.least * 1000, spread.most * 1000, rounds);
    }
    for (const auto& pair : pairs) {
        auto slash = pair.find('/');
        auto a = pair.substr(0, slash), b = pair.substr(slash + 1);
        if (!times.count(a) || !times.count(b)) {
            std::fprintf(stderr, "paired_runs: no runs of %s\n", pair.c_str());
            return 2;
        }
        auto ratio = bench::RatiosOf(times[a], times[b]);
        std::printf("%s %.3f (%.3f to %.3f) over %d rounds\n", pair.c_str(), ratio.median,
                    ratio.least, ratio.most, rounds);
    }
}
