// Each program's worked example on a real terminal, as the pipes and the page tests run it too
// (programs/NAME/worked_example.txt): the lines typed, the window when the program has
// ended, the exit code.
#include "worked_examples.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::ProgramPath;
using testing_support::TmuxTerminal;

TEST(WorkedExamples, OnATerminalEachEndsWithTheWindowOfTheTable) {
    auto examples = testing_support::WorkedExamples();
    for (const auto& example : examples) {
        SCOPED_TRACE(example.program);
        ASSERT_EQ(example.screen.size(), 25u);
        // The title line, the window's 25 lines, one row to spare.
        TmuxTerminal terminal(ProgramPath(example.program), 80, 27);
        ASSERT_TRUE(terminal.WaitFor([](const auto& lines) { return lines.size() > 1; }));
        for (const auto& line : example.typed) {
            terminal.Type(line);
            terminal.Press("Enter");
        }
        ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
            return !lines.empty() && lines[0].starts_with(" (Inactive ");
        })) << terminal.Text();
        auto lines = terminal.Lines();
        lines.resize(26);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), example.screen)
            << terminal.Text();
        terminal.Press("Escape");
        EXPECT_EQ(terminal.WaitForExit(), example.exitCode);
    }
}

}  // namespace
