// The run's record on a real terminal: once tailprune's worked example has ended in a tmux pane,
// the keys step through it, and each step's title, screen and list are read back off the pane;
// SENARAI_RIWAYAT writes the record to a file at the end, or, set to 0, keeps none, and the cursor
// keys scroll the view as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "panel_reading.hpp"
#include "programs.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::PanelOneLine;
using testing_support::TmuxTerminal;

// Types a line once the program waits for one: the caret shown.
void TypeWhenWaiting(const TmuxTerminal& terminal, const std::string& line) {
    ASSERT_TRUE(terminal.WaitFor([&](const auto&) { return terminal.CursorVisible(); }))
        << terminal.Text();
    if (!line.empty()) terminal.Type(line);
    terminal.Press("Enter");
}

// tailprune's worked example, typed until the program has ended.
void RunWorkedExample(const TmuxTerminal& terminal) {
    for (const char* line : {"5", "7", "9999", "", "", ""}) TypeWhenWaiting(terminal, line);
    ASSERT_TRUE(terminal.WaitForText("SELESAI")) << terminal.Text();
}

// Sets SENARAI_RIWAYAT for the panes started from now on, and takes it away again.
struct RecordSetting {
    explicit RecordSetting(const char* value) { setenv("SENARAI_RIWAYAT", value, 1); }
    ~RecordSetting() { unsetenv("SENARAI_RIWAYAT"); }
};

bool Shows(const TmuxTerminal& terminal, const std::string& title, const std::string& line,
           const std::string& panel) {
    return terminal.WaitFor([&](const auto& lines) {
        if (lines.empty() || lines[0].find(title) == std::string::npos) return false;
        bool hasLine = false;
        for (const auto& shown : lines) hasLine = hasLine || shown.find(line) != std::string::npos;
        return hasLine && (panel.empty() || PanelOneLine(lines) == panel);
    });
}

TEST(RecordStepping, AnEndedWindowStepsThroughEveryStepOfTheRun) {
    const char* file = "/tmp/senarai-stepping-test.jsonl";
    std::remove(file);
    RecordSetting setting(file);
    TmuxTerminal terminal(testing_support::ProgramPath("tailprune"), 120, 27);
    RunWorkedExample(terminal);
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();

    terminal.Press("Home");
    ASSERT_TRUE(Shows(terminal, "(Langkah 1/22: senarai dikosongkan)", "Membangun Senarai",
                      "theList null | - | 0 0 0 0"))
        << terminal.Text();
    terminal.Type("]");
    ASSERT_TRUE(Shows(terminal, "(Langkah 3/22: Masukan data : 5)", "Masukan data : 5", ""))
        << terminal.Text();
    terminal.Press(std::vector<std::string>{"Right", "Right"});
    ASSERT_TRUE(Shows(terminal, "(Langkah 5/22: 5 ditambahkan di akhir)", "Masukan data : 5",
                      "theList 5(baru) null | - | 1 1 0 0"))
        << terminal.Text();
    terminal.Press("Down");
    ASSERT_TRUE(Shows(terminal, "(Langkah 7/22: Masukan data : 7)", "Masukan data : 7", ""))
        << terminal.Text();
    terminal.Press("End");
    ASSERT_TRUE(Shows(terminal, "(Inactive", "SELESAI", "theList null | 5(dilepas) | 0 2 2 0"))
        << terminal.Text();
    terminal.Press("Left");
    ASSERT_TRUE(Shows(terminal, "(Langkah 21/22: Te", "Jumlah Elemen Senarai = 0", ""))
        << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_TRUE(terminal.SettingsRestored());

    // The file of the record the run wrote at its end: a header and one line for each step.
    std::ifstream saved(file);
    std::string header;
    std::getline(saved, header);
    EXPECT_NE(header.find("\"format\":\"senarai-riwayat\""), std::string::npos) << header;
    int steps = 0;
    for (std::string line; std::getline(saved, line);) ++steps;
    EXPECT_EQ(steps, 22);
    std::remove(file);
}

// A record's file that cannot be written is said on the terminal, and the run goes on as without.
TEST(RecordStepping, AFileThatCannotBeWrittenIsToldAndTheRunGoesOn) {
    RecordSetting setting("/nonexistent-folder/riwayat.jsonl");
    TmuxTerminal terminal(testing_support::ProgramPath("tailprune"), 120, 27);
    RunWorkedExample(terminal);
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_TRUE(terminal.WaitForHistory([](const auto& lines) {
        for (const auto& line : lines) {
            if (line.starts_with(
                    "Riwayat tidak dapat disimpan di /nonexistent-folder/riwayat.jsonl: "))
                return true;
        }
        return false;
    })) << terminal.Text();
}

// On a terminal smaller than the window, the view follows the step's cursor.
TEST(RecordStepping, OnASmallTerminalTheViewFollowsTheStep) {
    TmuxTerminal terminal(testing_support::ProgramPath("tailprune"), 80, 10);
    RunWorkedExample(terminal);
    terminal.Press("Home");
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return !lines.empty() && lines[0].starts_with("Membangun Senarai");
    })) << terminal.Text();
    EXPECT_NE(terminal.Title().find("(Langkah 1/22"), std::string::npos) << terminal.Title();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

// With no record kept, the cursor keys scroll an ended window's view as they always did.
TEST(RecordStepping, WithTheRecordOffTheCursorKeysScroll) {
    RecordSetting setting("0");
    TmuxTerminal terminal(testing_support::ProgramPath("tailprune"), 80, 10);
    RunWorkedExample(terminal);
    terminal.Press("Home");
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return !lines.empty() && lines[0].starts_with("Mencetak isi Senarai");
    })) << terminal.Text();
    EXPECT_EQ(terminal.Title().find("Langkah"), std::string::npos) << terminal.Title();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

}  // namespace
