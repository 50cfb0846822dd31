// The benchmarks' typing driver (bench/driver) against a deliberately slow program: every line
// is typed at its own prompt, never ahead of it, and a program that stops answering, ends early
// or never shows its end makes the run fail, and say why.
#include "typed_terminal.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int number = 1; number <= count; ++number) lines.push_back(std::to_string(number));
    lines.push_back("end");
    return lines;
}

TEST(TypedTerminal, TypesEachLineAtItsOwnPrompt) {
    bench::TypedRunOptions options;
    options.endMarker = "SELESAI 300 baris, 0 salah";
    auto run = bench::TypeLines({SLOW_PROMPTER_PATH}, NumberedLines(300), options);
    ASSERT_TRUE(run.completed) << run.failure << "\n" << run.lastOutput;
    EXPECT_EQ(run.lines, 301u);
    ASSERT_TRUE(WIFEXITED(run.exitStatus));
    EXPECT_EQ(WEXITSTATUS(run.exitStatus), 0) << "the program counted lines typed ahead";
    // Every typed byte was read, "1\r" to "300\r" and "end\r".
    EXPECT_EQ(run.betweenWaits.bytesRead, 9 * 2 + 90 * 3 + 201 * 4 + 4);
    EXPECT_GT(run.betweenWaits.writes, 600);
}

struct Failure {
    std::vector<std::string> arguments;
    std::string reason;
};

// The bound on a step is many times what a step of the slow program takes, however busy the
// machine: only the stall runs into it.
TEST(TypedTerminal, FailsAndSaysWhyWhenTheProgramDoesNotGetToTheEnd) {
    const std::vector<Failure> failures = {
        {{"stall", "5"}, "no wait for line 6 within 3000 ms"},
        {{"quit", "5"}, "the program ended after 5 lines"},
        {{"no-end"}, "\"SELESAI\" was not shown after the last line"},
    };
    for (const auto& failure : failures) {
        std::vector<std::string> command = {SLOW_PROMPTER_PATH};
        command.insert(command.end(), failure.arguments.begin(), failure.arguments.end());
        bench::TypedRunOptions options;
        options.endMarker = "SELESAI";
        options.stepBound = std::chrono::milliseconds(3000);
        auto run = bench::TypeLines(command, NumberedLines(10), options);
        EXPECT_FALSE(run.completed) << failure.arguments[0];
        EXPECT_NE(run.failure.find(failure.reason), std::string::npos)
            << failure.arguments[0] << ": " << run.failure;
    }
}

}  // namespace
