// Each program's worked example on a real terminal, from the table that the page tests run too
// (worked_examples.txt): the lines typed, the window when the program has ended, the exit code.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tmux_terminal.hpp"

namespace {

using testing_support::TmuxTerminal;

struct WorkedExample {
    std::string program;
    std::vector<std::string> typed;
    std::vector<std::string> screen;
    int exitCode = 0;
};

// Reads the table line by line in two states. Inside a screen each line is kept verbatim, blank
// ones included, until "end"; outside, unknown lines are skipped. A "case" line must come first,
// because the other keywords write to the last example. A file that can't be opened gives an empty
// list, which the test's count check catches.
std::vector<WorkedExample> ReadWorkedExamples(const std::string& path) {
    std::ifstream file(path);
    std::vector<WorkedExample> examples;
    bool inScreen = false;
    for (std::string line; std::getline(file, line);) {
        if (inScreen) {
            if (line == "end") {
                inScreen = false;
            } else {
                examples.back().screen.push_back(line);
            }
        } else if (line.starts_with("case ")) {
            examples.push_back({line.substr(5), {}, {}, 0});
        } else if (line == "type" || line.starts_with("type ")) {
            // A bare "type" stands for Enter on an empty line; "type 12" gives "12".
            examples.back().typed.push_back(line.size() > 5 ? line.substr(5) : "");
        } else if (line == "screen") {
            inScreen = true;
        } else if (line.starts_with("exit ")) {
            examples.back().exitCode = std::stoi(line.substr(5));
        }
    }
    return examples;
}

// A new case in the table needs its program here, since at() throws on an unknown name.
const std::map<std::string, std::string> kPrograms = {
    {"antri", ANTRI_PATH}, {"tailprune", TAILPRUNE_PATH}, {"midsplice", MIDSPLICE_PATH}};

TEST(WorkedExamples, OnATerminalEachEndsWithTheWindowOfTheTable) {
    auto examples = ReadWorkedExamples(WORKED_EXAMPLES_PATH);
    ASSERT_EQ(examples.size(), 3u);
    for (const auto& example : examples) {
        SCOPED_TRACE(example.program);
        ASSERT_EQ(example.screen.size(), 25u);
        // The title line, the window's 25 lines, one row to spare.
        TmuxTerminal terminal(kPrograms.at(example.program), 80, 27);
        // Typing waits until the program has drawn something.
        ASSERT_TRUE(terminal.WaitFor([](const auto& lines) { return lines.size() > 1; }));
        for (const auto& line : example.typed) {
            terminal.Type(line);
            terminal.Press("Enter");
        }
        // The " (Inactive " title marks the end of the run, so the window is compared only after
        // it appears.
        ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
            return !lines.empty() && lines[0].starts_with(" (Inactive ");
        })) << terminal.Text();
        auto lines = terminal.Lines();
        // Rows 0 to 25 stay: the title, skipped below, and the 25 to compare. Missing rows are
        // filled in as empty strings.
        lines.resize(26);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), example.screen)
            << terminal.Text();
        terminal.Press("Escape");
        EXPECT_EQ(terminal.WaitForExit(), example.exitCode);
    }
}

}  // namespace
