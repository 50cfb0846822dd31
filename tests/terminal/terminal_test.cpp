// The programs on a real terminal: a tmux pane runs them, keys are typed into it, and the tests
// read what the window shows.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "panel_reading.hpp"
#include "program_texts.hpp"
#include "programs.hpp"
#include "stuck_terminal.hpp"
#include "tmux_terminal.hpp"
#include "worked_examples.hpp"

namespace {

using testing_support::StuckTerminal;
using testing_support::TmuxTerminal;
using namespace testing_support::texts;

const std::string kAntri = ANTRI_PATH;
// The window's title: the program's path, cut to at most 79 characters.
const std::string kTitle = kAntri.substr(0, 79);
const std::string kTailprune = TAILPRUNE_PATH;

// A pane of 80 × 27: the title line, the window's 25 lines, one row to spare.
constexpr int kColumns = 80;
constexpr int kRows = 27;

// antri's menu and its prompt, as a window shows them: without the prompt's trailing blank.
const std::string kPrompt = Shown(kChoicePrompt);
const std::vector<std::string> kMenu = [] {
    auto menu = kAntriMenu;
    menu.push_back(kPrompt);
    return menu;
}();

// The windows of the worked examples, by program.
std::vector<std::string> WorkedExampleWindow(const std::string& program) {
    for (const auto& example : testing_support::WorkedExamples()) {
        if (example.program == program) return example.screen;
    }
    return {};
}

// The window's lines: the pane's rows below the title line.
std::vector<std::string> Window(const std::vector<std::string>& lines) {
    if (lines.size() < 26) return {};
    return {lines.begin() + 1, lines.begin() + 26};
}

// Whether a title line shows `title`: whole, or, when it is too long, by its start and its end.
bool ShowsTitle(const std::string& line, const std::string& title) {
    return line.starts_with(" " + title.substr(0, 10)) &&
           line.ends_with(title.substr(title.size() - 10));
}

bool StartsWith(const std::vector<std::string>& lines, const std::vector<std::string>& head) {
    return lines.size() >= head.size() && std::equal(head.begin(), head.end(), lines.begin());
}

// Ends a run that is still going with the break key, closes the inactive window, and checks
// that the run ended with 255 and gave the terminal back.
void BreakAndClose(const TmuxTerminal& terminal) {
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 255);
    EXPECT_TRUE(terminal.SettingsRestored());
}

TEST(Terminal, TheMenuStandsOnAClearedWindowBelowTheTitle) {
    TmuxTerminal terminal(kAntri, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(kPrompt)) << terminal.Text();
    auto lines = terminal.Lines();
    EXPECT_TRUE(ShowsTitle(lines[0], kTitle)) << lines[0];
    EXPECT_TRUE(StartsWith(Window(lines), kMenu)) << terminal.Text();
    EXPECT_EQ(terminal.Title(), kTitle);
    // The caret waits behind the prompt.
    EXPECT_EQ(terminal.Cursor(), (std::pair{17, 11}));
    EXPECT_TRUE(terminal.CursorVisible());

    terminal.Type("4");
    ASSERT_TRUE(terminal.WaitForText(kChoicePrompt + "4"));
    EXPECT_EQ(terminal.Cursor(), (std::pair{18, 11}));
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(kPause));
    EXPECT_TRUE(StartsWith(Window(terminal.Lines()),
                           {kShowHeading, kNotDone, "", kListHeading, kEmptyList, kPause}))
        << terminal.Text();
}

TEST(Terminal, ANormalEndLeavesAnInactiveWindowThatEscCloses) {
    TmuxTerminal terminal(kAntri, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(kPrompt));
    terminal.Type("5");
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(kEnd));
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        // A long path is shortened in the middle, to leave room for the hint.
        return lines[0].starts_with(" (Inactive /") &&
               lines[0].find(kTitle.substr(kTitle.size() - 10) + ")") != std::string::npos &&
               lines[0].find("Esc") != std::string::npos;
    })) << terminal.Text();
    EXPECT_EQ(terminal.Title(), "(Inactive " + kTitle + ")");
    EXPECT_FALSE(terminal.CursorVisible());
    terminal.Type("x");
    terminal.Press("Enter");
    EXPECT_FALSE(terminal.WaitForExit(std::chrono::milliseconds(300)));  // keys are dropped
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_TRUE(terminal.SettingsRestored());
    // Back on the normal screen, the final window stays in the terminal's scrollback.
    std::vector<std::string> finalWindow = kMenu;
    finalWindow.back() = kChoicePrompt + "5";
    finalWindow.push_back(kEnd);
    EXPECT_TRUE(terminal.WaitForHistory([&](const auto& history) {
        auto menuAt = std::find(history.begin(), history.end(), kMenu[0]);
        return StartsWith({menuAt, history.end()}, finalWindow);
    })) << ::testing::PrintToString(terminal.History());
}

TEST(Terminal, ATerminalWithoutAnAlternateScreenKeepsTheWindowOnceAfterTheEnd) {
    TmuxTerminal terminal(kAntri, kColumns, kRows, "vt100");
    ASSERT_TRUE(terminal.WaitForText(kPrompt));
    terminal.Type("5");
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup"));
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_TRUE(terminal.SettingsRestored());
    auto history = terminal.History();
    EXPECT_EQ(std::count(history.begin(), history.end(), kEnd), 1)
        << ::testing::PrintToString(history);
}

TEST(Terminal, TheWorkedTailRemovalScrollsTheWindowUp) {
    TmuxTerminal terminal(kTailprune, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
    for (const char* line : {"5", "7", "9999", "", "", ""}) {
        terminal.Type(line);
        terminal.Press("Enter");
    }
    ASSERT_TRUE(terminal.WaitForText(kEnd)) << terminal.Text();
    // 32 lines were written: the first seven went off the top for good, as in the worked example.
    const auto lastLines = WorkedExampleWindow("tailprune");
    ASSERT_EQ(lastLines.size(), 25u);
    EXPECT_EQ(Window(terminal.Lines()), lastLines) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_TRUE(terminal.SettingsRestored());
}

TEST(Terminal, TypingFollowsTheLineEditing) {
    TmuxTerminal terminal(kTailprune, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
    // The 127th character is dropped: 65 zeros fill the prompt's line, 61 the next.
    terminal.Type(std::string(126, '0') + "5");
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return lines.size() > 5 && lines[5] == std::string(61, '0');
    })) << terminal.Text();
    EXPECT_EQ(terminal.Lines()[4], kEntryPrompt + std::string(65, '0'));
    // The window's rows only: the title above them names the program by its path, which may
    // hold any digit.
    for (const auto& line : Window(terminal.Lines()))
        EXPECT_EQ(line.find('5'), std::string::npos) << line;
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitFor(
        [](const auto& lines) { return lines.size() > 6 && lines[6] == Shown(kEntryPrompt); }));
    // Backspace takes back a character; Tab, Esc and arrows are dropped.
    terminal.Type("12");
    terminal.Press("BSpace");
    terminal.Press("Tab");
    terminal.Press("Left");
    terminal.Type("3");
    ASSERT_TRUE(terminal.WaitForText(kEntryPrompt + "13"));
    terminal.Press("Enter");
    terminal.Type("9999");
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText("data -  2 :  13")) << terminal.Text();
    // Characters beyond ASCII are stored and shown as themselves.
    terminal.Type("é€ß");
    ASSERT_TRUE(terminal.WaitForText(kPause + "é€ß")) << terminal.Text();
    BreakAndClose(terminal);
}

TEST(Terminal, KeysTypedAheadWhileOutputRunsKeepOnlySixtyFour) {
    TmuxTerminal terminal(kTailprune, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
    // The first line is read as it comes; the output behind it finds the other 80 keys waiting
    // and keeps the first 64 of them: 32 more lines of "1".
    std::string typedAhead = "5\r";
    for (int line = 0; line < 40; ++line) typedAhead += "1\r";
    terminal.Type(typedAhead);
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return lines.size() > 25 && lines[24] == kEntryPrompt + "1" &&
               lines[25] == Shown(kEntryPrompt);
    })) << terminal.Text();
    terminal.Type("9999\r");
    ASSERT_TRUE(terminal.WaitForText(kCountLabel + "33")) << terminal.Text();
    BreakAndClose(terminal);
}

// A break key typed behind the Enter that answers a pause is noticed at the first output
// operation after it, even though output is drawn only once a frame: nothing of the next removal
// step stands in the window.
TEST(Terminal, ControlCTypedAheadOfOutputEndsItAtTheNextOutputOperation) {
    TmuxTerminal terminal(kTailprune, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
    terminal.Type("5\r7\r9999\r");
    ASSERT_TRUE(terminal.WaitForText(kPause)) << terminal.Text();
    terminal.Type("\r\x03");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    auto window = Window(terminal.Lines());
    auto last = std::find_if(window.rbegin(), window.rend(),
                             [](const auto& line) { return !line.empty(); });
    ASSERT_NE(last, window.rend());
    EXPECT_EQ(*last, kPause) << terminal.Text();
    EXPECT_EQ(terminal.Text().find(kRemovalStep), std::string::npos) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 255);
    EXPECT_TRUE(terminal.SettingsRestored());
}

TEST(Terminal, ControlCAtAPromptEndsInAnInactiveWindowWithExitCode255) {
    TmuxTerminal terminal(kAntri, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(kPrompt));
    terminal.Type("1");
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitForText(" (Inactive /")) << terminal.Text();
    EXPECT_EQ(terminal.Title(), "(Inactive " + kTitle + ")");
    EXPECT_TRUE(StartsWith(Window(terminal.Lines()), {kMenu[0]}));
    terminal.Press("C-c");  // the break keys are off in the inactive window
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 255);
    EXPECT_TRUE(terminal.SettingsRestored());
}

TEST(Terminal, ARunTimeErrorShowsAReportBoxUntilItIsAnswered) {
    TmuxTerminal terminal(kAntri, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(kPrompt));
    terminal.Type("abc");
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(ReportStart(106))) << terminal.Text();
    auto text = terminal.Text();
    EXPECT_NE(text.find("Error"), std::string::npos);
    EXPECT_NE(text.find(" X "), std::string::npos);
    EXPECT_NE(text.find("OK"), std::string::npos);
    terminal.Type("x");
    EXPECT_FALSE(terminal.WaitForExit(std::chrono::milliseconds(300)));
    terminal.Press("Enter");
    EXPECT_EQ(terminal.WaitForExit(), 106);
    EXPECT_TRUE(terminal.SettingsRestored());
    // The window is gone; its last screen stays on the normal screen, as after a normal end,
    // and the report below it, from standard error.
    EXPECT_TRUE(terminal.WaitForHistory([](const auto& history) {
        return std::any_of(history.begin(), history.end(), [](const auto& line) {
            return line.starts_with(ReportStart(106)) && line.size() == 31;
        });
    })) << ::testing::PrintToString(terminal.History());
    auto history = terminal.History();
    auto menu = std::find(history.begin(), history.end(), kMenu[0]);
    auto typed = std::find_if(history.begin(), history.end(),
                              [](const auto& line) { return line.ends_with("abc"); });
    auto report = std::find_if(history.begin(), history.end(),
                               [](const auto& line) { return line.starts_with(ReportStart(106)); });
    EXPECT_TRUE(menu < typed && typed < report) << ::testing::PrintToString(history);
}

// A program of one's own reports the place and the cause beside the report: on terminals down to
// 30 x 6 the box keeps every row within its frame, none of its text carried onto the next row.
TEST(Terminal, AReportsBoxStaysWithinItsFrameOnASmallTerminal) {
    for (auto [columns, rows] : {std::pair{80, 27}, std::pair{40, 12}, std::pair{30, 6}}) {
        TmuxTerminal terminal(testing_support::ProgramPath("lepassalah"), columns, rows);
        terminal.Type("2");
        terminal.Press("Enter");
        std::vector<std::u32string> box;
        ASSERT_TRUE(terminal.WaitFor([&](const auto& lines) {
            box.clear();
            for (const auto& line : lines) {
                auto row = testing_support::Decoded(line);
                if (row.find(U'\u250c') != std::u32string::npos || !box.empty()) box.push_back(row);
                if (row.find(U'\u2518') != std::u32string::npos) return !box.empty();
            }
            return false;
        })) << columns
            << "x" << rows << "\n"
            << terminal.Text();
        auto left = box.front().find(U'\u250c');
        auto right = box.front().find(U'\u2510');
        ASSERT_NE(right, std::u32string::npos) << terminal.Text();
        EXPECT_LE(right, static_cast<std::size_t>(columns - 1));
        for (std::size_t row = 1; row + 1 < box.size(); ++row) {
            EXPECT_EQ(box[row][left], U'\u2502') << row << "\n" << terminal.Text();
            EXPECT_EQ(box[row][right], U'\u2502') << row << "\n" << terminal.Text();
        }
        EXPECT_EQ(box.back()[left], U'\u2514') << terminal.Text();
        if (rows >= 12) {
            EXPECT_NE(terminal.Text().find("Sebab: simpul dilepas dua"), std::string::npos)
                << terminal.Text();
        }
        terminal.Press("Enter");
        EXPECT_EQ(terminal.WaitForExit(), 204);
    }
}

TEST(Terminal, OnASmallTerminalTheViewFollowsTheCursor) {
    TmuxTerminal terminal(kAntri, 40, 10);
    ASSERT_TRUE(terminal.WaitForText(kPrompt));
    // Ten rows and no title line: console lines 1 to 10, with the prompt in the last row.
    auto lines = terminal.Lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], kMenu[1]);
    EXPECT_EQ(lines[9], kMenu[10]);
    terminal.Type("1");
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
    EXPECT_EQ(terminal.Lines()[0], "BUAT DATA ANTRIAN");
    // Typing past the fortieth column moves the view right with the cursor.
    terminal.Type(std::string(30, '0') + "42");
    ASSERT_TRUE(terminal.WaitFor([](const auto& shown) {
        return shown.size() > 5 && shown[5].ends_with("0042");
    })) << terminal.Text();
    EXPECT_EQ(terminal.Cursor().first, 39);
    BreakAndClose(terminal);
}

TEST(Terminal, AResizeRedrawsAtTheNewSizeWithoutLosingACell) {
    TmuxTerminal terminal(kAntri, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(kPrompt));
    terminal.Type("7");
    terminal.Resize(30, 8);
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return lines.size() == 8 && lines[7] == kChoicePrompt + "7";
    })) << terminal.Text();
    terminal.Resize(kColumns, kRows);
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        auto window = Window(lines);
        return window.size() == 25 && window[10] == kChoicePrompt + "7";
    })) << terminal.Text();
    auto menu = kMenu;
    menu.back() = kChoicePrompt + "7";
    EXPECT_TRUE(StartsWith(Window(terminal.Lines()), menu)) << terminal.Text();
    EXPECT_TRUE(ShowsTitle(terminal.Lines()[0], kTitle)) << terminal.Lines()[0];
    BreakAndClose(terminal);
}

// A hang-up or SIGTERM closes the window: at once with 255 while the program runs, and with the
// exit code already set once the window is inactive.
TEST(Terminal, HangUpAndTerminationCloseTheWindow) {
    const struct {
        int signal;
        std::string typed;  // what is typed before the signal
        int exitCode;
    } cases[] = {
        {SIGHUP, "", 255},
        {SIGTERM, "", 255},
        {SIGHUP, "5", 0},
        {SIGTERM, "5", 0},
    };
    for (const auto& c : cases) {
        TmuxTerminal terminal(kAntri, kColumns, kRows);
        ASSERT_TRUE(terminal.WaitForText(kPrompt));
        if (!c.typed.empty()) {
            terminal.Type(c.typed);
            terminal.Press("Enter");
            ASSERT_TRUE(terminal.WaitForText("Esc: tutup"));
        }
        auto pid = terminal.ProgramPid();
        ASSERT_GT(pid, 0);
        kill(pid, c.signal);
        EXPECT_EQ(terminal.WaitForExit(), c.exitCode) << c.signal << " after '" << c.typed << "'";
        EXPECT_TRUE(terminal.SettingsRestored()) << c.signal;
    }
}

TEST(Terminal, AProgramWhoseTerminalGoesAwayEnds) {
    TmuxTerminal terminal(kAntri, kColumns, kRows);
    ASSERT_TRUE(terminal.WaitForText(kPrompt));
    auto pid = terminal.ProgramPid();
    ASSERT_GT(pid, 0);
    terminal.HangUp();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::exists("/proc/" + std::to_string(pid)) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));
}

TEST(Terminal, ATerminalThatCannotBeDrivenGetsThePlainStream) {
    TmuxTerminal terminal(kAntri, kColumns, kRows, "dumb");
    ASSERT_TRUE(terminal.WaitForText(kPrompt));
    // No window, no title line: the plain menu, as a pipe would get it.
    auto lines = terminal.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), kMenu[0]), lines.end()) << terminal.Text();
    EXPECT_FALSE(ShowsTitle(lines[0], kTitle));
    terminal.Type("5");
    terminal.Press("Enter");
    EXPECT_EQ(terminal.WaitForExit(), 0);  // no inactive window to close
    EXPECT_TRUE(terminal.SettingsRestored());
}

// On a terminal that cannot be driven the stream form takes the terminal's echo over for the
// run: each typed line shows once, and every end gives the settings back.
TEST(Terminal, ATerminalThatCannotBeDrivenShowsEachTypedLineOnce) {
    const struct {
        std::string term;  // empty: no TERM at all
        int signal;        // the end: this signal, or Ctrl+C when 0
        int exitCode;
    } cases[] = {
        {"dumb", SIGTERM, 128 + SIGTERM},
        {"no-such-terminal", 0, 255},
        {"", SIGQUIT, 128 + SIGQUIT},
    };
    for (const auto& c : cases) {
        TmuxTerminal terminal(kTailprune, kColumns, kRows, c.term);
        ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt))) << c.term;
        terminal.Type("42");
        ASSERT_TRUE(terminal.WaitForText(kEntryPrompt + "42")) << terminal.Text();
        terminal.Press("Enter");
        terminal.Type("7");
        terminal.Press("BSpace");
        terminal.Type("8");
        terminal.Press("Enter");
        ASSERT_TRUE(terminal.WaitForText(kEntryPrompt + "8\n" + Shown(kEntryPrompt)))
            << terminal.Text();
        auto lines = terminal.Lines();
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [](const auto& line) { return line.find("42") != std::string::npos; }),
            1)
            << c.term << "\n"
            << terminal.Text();
        if (c.signal == 0) {
            terminal.Press("C-c");
        } else {
            kill(terminal.ProgramPid(), c.signal);
        }
        EXPECT_EQ(terminal.WaitForExit(), c.exitCode) << c.term;
        EXPECT_TRUE(terminal.SettingsRestored()) << c.term;
    }
}

// A path that is not UTF-8, with characters wider than a column and control characters: the
// title shows on its own line, and the window's lines below it stay the window's.
TEST(Terminal, AnOddExecutablePathStaysInTheTitleLine) {
    char pattern[] = "/tmp/console-title-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    std::string odd = folder + "/";
    for (int i = 0; i < 4; ++i) odd += "\xff\xfe\xe4\xb8\xad\xe6\x96\x87\x1b[2J\x01\xc3";
    std::filesystem::create_directory(odd);
    const std::string program = odd + "/antri";
    std::filesystem::copy_file(kAntri, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    {
        TmuxTerminal terminal(program, kColumns, kRows);
        ASSERT_TRUE(terminal.WaitForText(kPrompt)) << terminal.Text();
        // Each wrong choice clears the window and writes the menu again.
        for (int read = 0; read < 3; ++read) {
            terminal.Type("7");
            terminal.Press("Enter");
        }
        terminal.Type("6");
        ASSERT_TRUE(terminal.WaitForText(kChoicePrompt + "6")) << terminal.Text();
        auto lines = terminal.Lines();
        EXPECT_TRUE(lines[0].starts_with(" /tmp/console-title-")) << lines[0];
        auto menu = kMenu;
        menu.back() = kChoicePrompt + "6";
        EXPECT_TRUE(StartsWith(Window(lines), menu)) << terminal.Text();
        BreakAndClose(terminal);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Numbers typed on the keypad, under every common terminal type: tmux sends the keypad's
// application sequences when the program turned that mode on, and plain characters otherwise.
TEST(Terminal, NumbersTypedOnTheKeypadAreReadAsNumbers) {
    const std::vector<std::vector<std::string>> lines = {
        {"KP1", "KP2"}, {"KP-", "KP3", "KP4", "KP5"}, {"KP+", "KP6", "KP7", "KP8"},
        {"KP0"},        {"KP9", "KP9", "KP9", "KP9"},
    };
    for (const char* term :
         {"xterm-256color", "tmux-256color", "screen", "screen-256color", "linux", "vt100"}) {
        TmuxTerminal terminal(kTailprune, kColumns, kRows, term);
        ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt))) << term;
        for (const auto& keys : lines) {
            for (const auto& key : keys) terminal.Press(key);
            terminal.Press("KPEnter");
        }
        ASSERT_TRUE(terminal.WaitForText(kCountLabel + "4")) << term << "\n" << terminal.Text();
        auto text = terminal.Text();
        for (const auto& shown : std::vector<std::string>{
                 kEntryPrompt + "12\n", kEntryPrompt + "-345\n", kEntryPrompt + "+678\n",
                 "data -  1 :  12\n", "data -  2 : -345\n", "data -  3 : 678\n",
                 "data -  4 :   0\n"}) {
            EXPECT_NE(text.find(shown), std::string::npos) << term << ": " << shown << "\n" << text;
        }
        // Enter on the keypad answers the pause.
        terminal.Press("KPEnter");
        ASSERT_TRUE(terminal.WaitForText(kRemovalStep + "1")) << term << "\n" << terminal.Text();
        BreakAndClose(terminal);
    }
}

// Every other signal that ends a process by default gives the terminal back first, then ends
// the program as that signal does: at a prompt, and in the inactive window after the end. The
// faults a program causes itself are among them (AddressSanitizer keeps SEGV, BUS and FPE for
// its own report).
TEST(Terminal, TerminatingSignalsGiveTheTerminalBackFirst) {
    std::vector<int> signals = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM,
                                SIGPROF, SIGIO,   SIGABRT, SIGILL,  SIGTRAP, SIGSYS};
#ifndef __SANITIZE_ADDRESS__
    signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE});
#endif
    for (int signal : signals) {
        for (bool inactive : {false, true}) {
            TmuxTerminal terminal(kAntri, kColumns, kRows);
            ASSERT_TRUE(terminal.WaitForText(kPrompt));
            if (inactive) {
                terminal.Type("5");
                terminal.Press("Enter");
                ASSERT_TRUE(terminal.WaitForText("Esc: tutup"));
            }
            ASSERT_TRUE(terminal.AlternateScreenOn());
            auto pid = terminal.ProgramPid();
            ASSERT_GT(pid, 0);
            kill(pid, signal);
            EXPECT_EQ(terminal.WaitForExit(), 128 + signal) << signal << " " << inactive;
            EXPECT_TRUE(terminal.SettingsRestored()) << signal << " " << inactive;
            EXPECT_FALSE(terminal.AlternateScreenOn()) << signal << " " << inactive;
        }
    }
}

// A terminal that stops reading holds the program in its writes; a hang-up, SIGTERM or SIGINT
// still ends it, a second after the signal, with the terminal's settings given back.
TEST(Terminal, SignalsEndAProgramWhoseTerminalStoppedReading) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        StuckTerminal terminal(kAntri, kColumns, kRows, "xterm-256color");
        ASSERT_TRUE(terminal.WaitForText(kPrompt, std::chrono::seconds(10))) << signal;
        // Each wrong choice clears the window and draws the menu again.
        ASSERT_TRUE(terminal.TypeUntilBlocked("7\r7\r7\r7\r", std::chrono::seconds(30))) << signal;
        auto sent = std::chrono::steady_clock::now();
        kill(terminal.ProgramPid(), signal);
        auto exitCode = terminal.WaitForExit(testing_support::kStuckEndWait);
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - sent);
        EXPECT_EQ(exitCode, 255) << signal;
        EXPECT_LT(took, testing_support::kStuckEndBound) << signal << ": " << took.count() << " ms";
        EXPECT_TRUE(terminal.SettingsRestored()) << signal;
    }
}

}  // namespace
