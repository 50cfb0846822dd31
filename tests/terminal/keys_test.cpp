// Keys on a real terminal that the console has no meaning for, and pastes: a tmux pane of each
// common terminal type sends them as that terminal would.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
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
        // Before, each of these held back the keys behind it, or typed its text.
        {"bytes that make no character",
         {},
         "\xE9\xA3\xC3\xFF\xED\xA0\x80\xC0\xB8"  // Latin-1, cut short, surrogate, overlong
         "\x1b[M\xE0\xF5\xC3"},                  // a mouse report past UTF-8
        {"the terminal's replies",
         {},
         "\x1b]11;rgb:0000/0000/0000\x07"              // OSC 11, ended by BEL
         "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"            // OSC 10, by ST
         "\x1bP1$r0m\x1b\\"                            // DECRQSS
         "\x1bP1+r544e=787465726d\x1b\\"               // XTGETTCAP
         "\x1b_Gi=1;OK\x1b\\\x1b^1\x1b\\\x1bX2\x1b\\"  // APC, PM, SOS
         "\xC2\x9B"
         "1;2R\xC2\x9D"
         "11;rgb:0/0/0\xC2\x9C"},  // 8-bit CSI and OSC
        {"a control sequence longer than 64", {}, "\x1b[" + std::string(100, '1') + "m"},
        {"Esc twice", {}, "\x1b\x1b"},  // its digit behind it was Alt+digit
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

// A paste left open (its start marker alone, say from a terminal that died in a paste) locks no
// end screen: Esc and Ctrl+C close the inactive window and Esc answers the report at once; Enter
// answers it once the open paste has been silent for a second (kPasteSilenceMs).
TEST(TerminalKeys, APasteLeftOpenLocksNoEndScreen) {
    const struct {
        const char* name;
        bool report;
        const char* key;
        int presses;  // before it answers, at most; over a second apart
        int exitCode;
    } cases[] = {
        {"Esc, inactive", false, "Escape", 1, 255},
        {"Ctrl+C, inactive", false, "C-c", 1, 255},
        {"Esc, report", true, "Escape", 1, 106},
        {"Enter, report", true, "Enter", 2, 106},
    };
    for (const auto& c : cases) {
        TmuxTerminal terminal(kTailprune, kColumns, kRows, "xterm-256color");
        ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt))) << c.name;
        if (c.report) {
            terminal.Type("abc");
            terminal.Press("Enter");
        } else {
            terminal.Press("C-c");
        }
        ASSERT_TRUE(terminal.WaitForText(c.report ? ReportStart(106) : "Esc: tutup"))
            << c.name << "\n"
            << terminal.Text();
        terminal.SendBytes("\x1b[200~");
        std::optional<int> ended;
        for (int press = 0; press < c.presses && !ended; ++press) {
            terminal.Press(c.key);
            ended = terminal.WaitForExit(std::chrono::milliseconds(1500));
        }
        EXPECT_EQ(ended, c.exitCode) << c.name << "\n" << terminal.Text();
    }
}

// An end marker in the pasted text, with more of the paste right behind it, is the paste's: the
// paste goes on. Before, what followed it was taken as typed, and all but the 64 keys kept of
// keys typed ahead were lost, the list's end among them.
TEST(TerminalKeys, AnEndMarkerInsideAPasteIsPartOfIt) {
    constexpr int kValues = 300;
    std::string values;
    for (int value = 1; value <= kValues; ++value) {
        values += std::to_string(100 + value) + "\n";
        if (value == 1) values += "\x1b[201~";
    }
    TmuxTerminal terminal(kTailprune, kColumns, kRows, "xterm-256color");
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
    terminal.Paste(values + "9999\n");
    ASSERT_TRUE(
        terminal.WaitForText(kCountLabel + std::to_string(kValues), std::chrono::seconds(30)))
        << terminal.Text();
    EXPECT_NE(terminal.Text().find("data - 300 : 400\n"), std::string::npos) << terminal.Text();
    BreakAndClose(terminal);
}

}  // namespace
