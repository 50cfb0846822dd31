// Each program's worked example through pipes, as the terminal and the page tests run it too
// (programs/NAME/worked_example.txt): the output, put back through the console's own
// character rule, is the example's window, and the exit code is the example's.
#include "worked_examples.hpp"

#include <gtest/gtest.h>

#include <string>

#include "pipe_replay.hpp"
#include "programs.hpp"
#include "run_program.hpp"

namespace {

using namespace testing_support;

TEST(WorkedExamples, ThroughAPipeEachEndsWithTheWindowOfTheTable) {
    auto examples = WorkedExamples();
    for (const auto& example : examples) {
        SCOPED_TRACE(example.program);
        ASSERT_EQ(example.screen.size(), 25u);
        auto run = RunProgram(ProgramPath(example.program), TypedInput(example));
        EXPECT_EQ(ReplayedWindow(run.output), example.screen) << run.output;
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.exitCode, example.exitCode);
    }
}

}  // namespace
