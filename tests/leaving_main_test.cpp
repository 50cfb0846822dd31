// A program that leaves main without StopProgram: its output is still shown, the window still
// ends as after StopProgram, and the process ends with main's exit code.
#include <gtest/gtest.h>

#include <string>

#include "run_program.hpp"
#include "tmux_terminal.hpp"

namespace {

const std::string kLeavingMain = LEAVING_MAIN_PATH;

TEST(LeavingMain, ThroughAPipeEverythingWrittenArrivesAndMainsCodeIsTheExitCode) {
    auto run = testing_support::RunProgram(kLeavingMain, "");
    EXPECT_EQ(run.output, "Sebelum keluar\ntanpa StopProgram");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 3);
}

TEST(LeavingMain, OnATerminalTheWindowTurnsInactiveAndTheTerminalIsGivenBack) {
    testing_support::TmuxTerminal terminal(kLeavingMain, 80, 27);
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return lines.size() > 2 && lines[0].starts_with(" (Inactive ") &&
               lines[1] == "Sebelum keluar" && lines[2] == "tanpa StopProgram";
    })) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 3);
    EXPECT_TRUE(terminal.SettingsRestored());
    EXPECT_FALSE(terminal.AlternateScreenOn());
}

}  // namespace
