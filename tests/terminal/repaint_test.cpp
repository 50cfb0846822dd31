// A window that others wrote over, or that a stop took away, comes back clean: Ctrl+L draws the
// whole screen again in every state, and a continue draws it for the size the terminal has then,
// with the terminal's own title given back for the stop.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "program_texts.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::InteractiveShell;
using testing_support::TmuxTerminal;
using namespace testing_support::texts;

const std::string kTailprune = TAILPRUNE_PATH;
const std::string kMidsplice = MIDSPLICE_PATH;
constexpr int kWideColumns = 120;  // the panel beside the window
constexpr int kRows = 27;

bool Holds(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.find(text) != std::string::npos; });
}

// Whether `entry` was taken: the next prompt stands below it (the panel beside them both).
bool Taken(const std::vector<std::string>& lines, const std::string& entry) {
    for (std::size_t row = 0; row + 1 < lines.size(); ++row) {
        if (lines[row].starts_with(kEntryPrompt + entry + " ") &&
            lines[row + 1].starts_with(Shown(kEntryPrompt)))
            return true;
    }
    return false;
}

// What a background job or the student's own system("clear") does to the terminal: the screen
// cleared, and a title of its own.
void WriteOver(const TmuxTerminal& terminal) {
    std::ofstream(terminal.TerminalPath()) << "\x1b[H\x1b[2J\x1b]2;clobbered\x07" << std::flush;
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return std::all_of(lines.begin(), lines.end(),
                           [](const auto& line) { return line.empty(); });
    })) << terminal.Text();
}

// Ctrl+L brings back what `shows` looks for, the window's title line and the panel, and the
// terminal's title.
void Repaint(const TmuxTerminal& terminal, const std::string& title, const std::string& shows) {
    WriteOver(terminal);
    terminal.Press("C-l");
    EXPECT_TRUE(terminal.WaitFor([&](const auto& lines) {
        return Holds(lines, shows) && !lines.empty() &&
               lines[0].find("tailprune") != std::string::npos && Holds(lines, "simpul di senarai");
    })) << shows
        << "\n"
        << terminal.Text();
    EXPECT_EQ(terminal.Title(), title);
}

TEST(TerminalRepaint, ControlLDrawsEverythingAgainInEveryState) {
    {
        TmuxTerminal terminal(kTailprune, kWideColumns, kRows);
        ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
        terminal.Type("42");
        Repaint(terminal, kTailprune, kEntryPrompt + "42");  // waiting, a line half typed
        terminal.Press("Enter");
        // Taken, and no key of its own.
        ASSERT_TRUE(terminal.WaitFor([](const auto& lines) { return Taken(lines, "42"); }))
            << terminal.Text();
        terminal.Press("C-c");
        ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
        Repaint(terminal, "(Inactive " + kTailprune + ")", "Esc: tutup");
        terminal.Press("Escape");
        EXPECT_EQ(terminal.WaitForExit(), 255);
    }
    TmuxTerminal terminal(kTailprune, kWideColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
    terminal.Type("abc");
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(ReportStart(106))) << terminal.Text();
    Repaint(terminal, kTailprune, ReportStart(106));
    terminal.Press("Enter");
    EXPECT_EQ(terminal.WaitForExit(), 106);
}

// Stopped on a wide terminal with the panel beside the window, resized while the shell had the
// terminal (so that the new size was the shell's news, not the program's), and brought back with
// fg: the part of the window around the cursor, and nothing of the panel. Before, the window was
// drawn for the old size, its panel wrapped into it, and stayed so.
TEST(TerminalRepaint, AContinueDrawsForTheSizeTheTerminalHasThen) {
    TmuxTerminal terminal(InteractiveShell{"bash --norc --noprofile -i"}, 130, 30,
                          "xterm-256color");
    ASSERT_TRUE(terminal.WaitForText("$"));
    terminal.Type(kMidsplice);
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt))) << terminal.Text();
    terminal.Type("10\r20\r");
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) { return Taken(lines, "20"); }))
        << terminal.Text();
    auto pid = terminal.ProgramPid();
    ASSERT_GT(pid, 0);
    kill(pid, SIGSTOP);
    ASSERT_TRUE(terminal.WaitForText("Stopped")) << terminal.Text();
    terminal.Resize(60, 12);
    terminal.Type("fg");
    terminal.Press("Enter");
    EXPECT_TRUE(terminal.WaitFor([](const auto& lines) {
        auto last = std::find_if(lines.rbegin(), lines.rend(),
                                 [](const auto& line) { return !line.empty(); });
        return lines.size() == 12 && last != lines.rend() && *last == Shown(kEntryPrompt) &&
               last + 1 != lines.rend() && *(last + 1) == kEntryPrompt + "20" &&
               !Holds(lines, "simpul") && !Holds(lines, "\u2502") && !Holds(lines, "Stopped");
    })) << terminal.Text();
    terminal.Type("30\r");
    EXPECT_TRUE(terminal.WaitForText(kEntryPrompt + "30\n")) << terminal.Text();
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    terminal.Press("Escape");
}

}  // namespace
