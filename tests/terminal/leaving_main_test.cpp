// A program that leaves main without StopProgram, on a terminal: its output is still shown, the
// window ends as after StopProgram, and the process ends with main's exit code.
#include <gtest/gtest.h>

#include <string>

#include "tmux_terminal.hpp"

namespace {

const std::string kLeavingMain = LEAVING_MAIN_PATH;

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
