// The example a student starts from (examples/antrian), built from the tree, on a terminal wide
// enough for the list beside the window: it runs to its end, and the panel holds what it printed.
#include <gtest/gtest.h>

#include <string>

#include "panel_reading.hpp"
#include "program_texts.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::PanelOneLine;
using testing_support::TmuxTerminal;
using namespace testing_support::texts;

// The narrowest terminal with the panel.
constexpr int kColumns = testing_support::kPanelLeft + testing_support::kPanelWidth;

void Choose(const TmuxTerminal& terminal, const std::string& choice) {
    ASSERT_TRUE(terminal.WaitForText(kChoicePrompt)) << terminal.Text();
    terminal.Type(choice);
    terminal.Press("Enter");
}

void Add(const TmuxTerminal& terminal, const std::string& value) {
    Choose(terminal, "2");
    ASSERT_TRUE(terminal.WaitForText(kEntryPrompt)) << terminal.Text();
    terminal.Type(value);
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText("Data " + value + " masuk di ekor antrian"))
        << terminal.Text();
    terminal.Press("Enter");
}

TEST(Example, TheQueueAddsTwoRemovesOneAndShowsWhatThePanelHolds) {
    TmuxTerminal terminal(ANTRIAN_PATH, kColumns, 27);
    Add(terminal, "10");
    Add(terminal, "20");
    Choose(terminal, "3");
    ASSERT_TRUE(terminal.WaitForText("Data 10 keluar dari kepala antrian")) << terminal.Text();
    terminal.Press("Enter");
    Choose(terminal, "4");
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return PanelOneLine(lines) == "theList 20(baru) null | - | 1 2 1 0";
    })) << terminal.Text();
    auto text = terminal.Text();
    EXPECT_NE(text.find("data -  1 :  20"), std::string::npos) << text;
    EXPECT_NE(text.find(kCountLabel + "1"), std::string::npos) << text;
    terminal.Press("Enter");
    Choose(terminal, "5");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_TRUE(terminal.SettingsRestored());
}

}  // namespace
