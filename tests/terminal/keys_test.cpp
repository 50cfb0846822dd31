// Keys on a real terminal that the console has no meaning for, and pastes: a tmux pane of each
// common terminal type sends them as that terminal would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_texts.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::TmuxTerminal;
using namespace testing_support::texts;

const std::string kTailprune = TAILPRUNE_PATH;
constexpr int kColumns = 80;
constexpr int kRows = 27;

const std::vector<std::string> kTerminalTypes = {
    "xterm", "xterm-256color", "tmux-256color", "screen", "screen-256color", "linux", "vt100"};

// Whether the window shows `line` as an entry that was answered: the next prompt below it.
bool ShowsEntry(const std::vector<std::string>& lines, const std::string& line) {
    for (std::size_t row = 0; row + 1 < lines.size(); ++row) {
        if (lines[row] == line && lines[row + 1] == Shown(kEntryPrompt)) return true;
    }
    return false;
}

// Ends a run that is still going with the break key and closes the inactive window.
void BreakAndClose(const TmuxTerminal& terminal) {
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 255);
    EXPECT_TRUE(terminal.SettingsRestored());
}

std::vector<std::string> Modified(const std::vector<std::string>& modifiers,
                                  const std::vector<std::string>& keys) {
    std::vector<std::string> names;
    for (const auto& modifier : modifiers) {
        for (const auto& key : keys) names.push_back(modifier + key);
    }
    return names;
}

// Keys that the console has no meaning for, in groups: tmux key names, or bytes as a terminal
// sends them.
struct KeyGroup {
    const char* name;
    std::vector<std::string> keys;
    std::string bytes;
};

// Presses each group between a typed 1 and a typed digit of its own, then Enter: the entry shows
// the two digits and nothing else.
void ExpectNothingTyped(const std::string& term, const std::vector<KeyGroup>& groups) {
    TmuxTerminal terminal(kTailprune, kColumns, kRows, term);
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt))) << term;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const auto& g = groups[group];
        terminal.Type("1");
        if (!g.keys.empty()) terminal.Press(g.keys);
        if (!g.bytes.empty()) terminal.SendBytes(g.bytes);
        terminal.Type(std::to_string(group));
        terminal.Press("Enter");
        ASSERT_TRUE(terminal.WaitFor([&](const auto& lines) {
            return ShowsEntry(lines, kEntryPrompt + "1" + std::to_string(group));
        })) << term
            << ": " << g.name << "\n"
            << terminal.Text();
    }
    BreakAndClose(terminal);
}

// Under every common terminal type. Before the console gave its keypad keys codes of their own,
// ncurses' codes for modified keys typed digits and signs; sequences that no terminal description
// names were typed as text.
TEST(TerminalKeys, KeysThatMeanNothingToTheConsoleTypeNothing) {
    const std::vector<KeyGroup> groups = {
        {"modified arrows",
         Modified({"S-", "C-", "M-", "C-S-", "M-S-", "C-M-", "C-M-S-"},
                  {"Up", "Down", "Left", "Right"}),
         ""},
        {"Home, End, PgUp and PgDn, plain and modified",
         Modified({"", "S-", "C-", "M-", "C-S-"}, {"Home", "End", "PPage", "NPage"}), ""},
        {"F1 to F12",
         {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"},
         ""},
        {"modified function keys", Modified({"S-", "C-", "M-"}, {"F1", "F4", "F5", "F12"}), ""},
        {"Insert and Delete", Modified({"", "S-", "C-", "M-"}, {"IC", "DC"}), ""},
        {"Alt with a character", {"M-5", "M-x", "M-+"}, ""},
        {"sequences that no terminal description names",
         {},
         "\x1b[1;9D"      // a modifier past xterm's
         "\x1b[99~"       // an unknown editing key
         "\x1b[I\x1b[O"   // focus in and out
         "\x1bOZ"         // an unknown SS3 key
         "\x1b[M !!"      // a mouse report, X10's
         "\x1b[<0;10;5M"  // and SGR's
         "\x1b[<0;10;5m"
         "\x1b[32;10;5M"},  // and urxvt's
    };
    for (const auto& term : kTerminalTypes) ExpectNothingTyped(term, groups);
}

// A paste reaches the program whole, however much longer than the 64 keys kept while output
// runs: each value as it was, in its order.
TEST(TerminalKeys, APasteIsHandedOverWhole) {
    constexpr int kValues = 40;
    std::string values;
    for (int value = 101; value <= 100 + kValues; ++value) values += std::to_string(value) + "\n";
    for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color", "linux"}) {
        TmuxTerminal terminal(kTailprune, kColumns, kRows, term);
        ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt))) << term;
        terminal.Paste(values + "9999\n");
        ASSERT_TRUE(terminal.WaitForText(kCountLabel + std::to_string(kValues))) << term << "\n"
                                                                                 << terminal.Text();
        auto text = terminal.Text();
        EXPECT_NE(text.find("data - 40 : 140\n"), std::string::npos) << term << "\n" << text;
        EXPECT_NE(text.find("data - 39 : 139\n"), std::string::npos) << term << "\n" << text;
        BreakAndClose(terminal);
    }
}

// A paste into the inactive window is no answer: the window stays until Esc is pressed.
TEST(TerminalKeys, APasteIntoTheInactiveWindowDoesNothing) {
    TmuxTerminal terminal(kTailprune, kColumns, kRows, "xterm-256color");
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    terminal.Paste("5\n\x1b\n9999\n");
    EXPECT_FALSE(terminal.WaitForExit(std::chrono::milliseconds(500)));
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 255);
    EXPECT_TRUE(terminal.SettingsRestored());
}

}  // namespace
