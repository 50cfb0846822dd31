// Signals at the moments that are hardest on the programs: a terminal that reads nothing, a
// stop and a continue with the shell taking the terminal in between.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "program_texts.hpp"
#include "stuck_terminal.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::InteractiveShell;
using testing_support::StuckTerminal;
using testing_support::TmuxTerminal;
using namespace testing_support::texts;

const std::string kAntri = ANTRI_PATH;
const std::string kTailprune = TAILPRUNE_PATH;
constexpr int kColumns = 80;
constexpr int kRows = 27;
const std::string kPrompt = Shown(kChoicePrompt);
const std::string kInactiveHint = "Esc: tutup";

// Where the program stands when the signal comes.
enum class Moment { waitingOnAFullTerminal, inactiveWindow, reportBox };

// Brings the program on a terminal that stops reading to `moment`; false when it did not get
// there.
bool BringTo(StuckTerminal& terminal, Moment moment) {
    using std::chrono::seconds;
    if (!terminal.WaitForText(kPrompt, seconds(10))) return false;
    switch (moment) {
        case Moment::waitingOnAFullTerminal:
            // Each wrong choice draws the menu again, until the terminal is full; then the test
            // reads only while the program is held in a write, until it waits for a key.
            return terminal.TypeUntilBlocked("7\r7\r7\r7\r", seconds(30)) &&
                   terminal.ReadUntilItWaits(seconds(30));
        case Moment::inactiveWindow:
            terminal.Type("5\r");
            return terminal.WaitForText(kInactiveHint, seconds(10));
        case Moment::reportBox:
            terminal.Type("abc\r");
            return terminal.WaitForText(ReportStart(106), seconds(10));
    }
    return false;
}

// Sends `signal` to a program on a terminal that reads nothing, once it stands at `moment`.
void EndWhereItStands(Moment moment, const std::string& name, int signal, int exitCode) {
    StuckTerminal terminal(kAntri, kColumns, kRows, "xterm-256color");
    ASSERT_TRUE(BringTo(terminal, moment)) << name;
    auto sent = std::chrono::steady_clock::now();
    kill(terminal.ProgramPid(), signal);
    auto ended = terminal.WaitForExit(testing_support::kStuckEndWait);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    EXPECT_EQ(ended, exitCode) << name << ", signal " << signal;
    EXPECT_LT(took, testing_support::kStuckEndBound)
        << name << ", signal " << signal << ": " << took.count() << " ms";
    EXPECT_TRUE(terminal.SettingsRestored()) << name << ", signal " << signal;
}

// A hang-up, SIGTERM or SIGINT ends a program whose terminal reads nothing within its write
// bound's second, wherever it stands: waiting for a key, in the inactive window, in the report box.
// (In a blocked write: terminal_test.cpp.) SIGINT, the break, used to draw the inactive window
// into the terminal and wait for an Esc that could never come.
TEST(TerminalSignals, EndingSignalsEndAProgramWhoseTerminalReadsNothingWhereverItStands) {
    const struct {
        Moment moment;
        const char* name;
        int exitCode;
    } moments[] = {
        {Moment::waitingOnAFullTerminal, "waiting for a key, the terminal full", 255},
        {Moment::inactiveWindow, "in the inactive window", 0},
        {Moment::reportBox, "in the report box", 106},
    };
    for (const auto& m : moments) {
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            EndWhereItStands(m.moment, m.name, signal, m.exitCode);
    }
}

// On a terminal that reads, SIGINT is the break key as before: the inactive window stays until
// Esc, also when the signal comes while it stands.
TEST(TerminalSignals, SigintOnATerminalThatReadsLeavesTheInactiveWindowStanding) {
    const struct {
        std::string typed;  // what is typed before the signal
        int exitCode;
    } cases[] = {{"", 255}, {"5", 0}};
    for (const auto& c : cases) {
        TmuxTerminal terminal(kAntri, kColumns, kRows, "xterm-256color");
        ASSERT_TRUE(terminal.WaitForText(kPrompt));
        if (!c.typed.empty()) {
            terminal.Type(c.typed);
            terminal.Press("Enter");
            ASSERT_TRUE(terminal.WaitForText(kInactiveHint));
        }
        kill(terminal.ProgramPid(), SIGINT);
        ASSERT_TRUE(terminal.WaitForText(kInactiveHint)) << terminal.Text();
        EXPECT_FALSE(terminal.WaitForExit(std::chrono::milliseconds(1500))) << c.typed;
        terminal.Press("Escape");
        EXPECT_EQ(terminal.WaitForExit(), c.exitCode) << c.typed;
        EXPECT_TRUE(terminal.SettingsRestored()) << c.typed;
    }
}

std::size_t LinesHolding(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(),
                      [&](const auto& line) { return line.find(text) != std::string::npos; }));
}

bool ReadSettings(const std::string& path, termios& settings) {
    int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool read = tcgetattr(fd, &settings) == 0;
    close(fd);
    return read;
}

bool SameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Whether the shell waits at its prompt, at the end of the last line that shows anything.
bool AtThePrompt(const std::vector<std::string>& lines) {
    auto last =
        std::find_if(lines.rbegin(), lines.rend(), [](const auto& line) { return !line.empty(); });
    return last != lines.rend() && (*last == "$" || last->ends_with(" $"));
}

// Runs tailprune in `shell` on a dumb terminal, stops it with Ctrl+Z and brings it back with fg.
void ControlZUnder(const std::string& shell) {
    TmuxTerminal terminal(InteractiveShell{shell}, kColumns, kRows, "dumb");
    ASSERT_TRUE(terminal.WaitFor(AtThePrompt)) << shell << "\n" << terminal.Text();
    termios before{};
    ASSERT_TRUE(ReadSettings(terminal.TerminalPath(), before));
    terminal.Type(kTailprune);
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt))) << shell << "\n" << terminal.Text();
    terminal.Type("42");
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(kEntryPrompt + "42\n")) << terminal.Text();
    terminal.Press("C-z");
    ASSERT_TRUE(terminal.WaitForText("Stopped")) << shell << "\n" << terminal.Text();
    ASSERT_TRUE(terminal.WaitFor(AtThePrompt)) << shell << "\n" << terminal.Text();
    termios stopped{};
    ASSERT_TRUE(ReadSettings(terminal.TerminalPath(), stopped));
    EXPECT_TRUE(SameSettings(before, stopped)) << shell;
    // A command typed at the shell shows as it is typed.
    terminal.Type("echo seen-$((6*7))");
    terminal.Press("Enter");
    EXPECT_TRUE(terminal.WaitForText("$ echo seen-$((6*7))\nseen-42\n")) << shell << "\n"
                                                                         << terminal.Text();
    terminal.Type("fg");
    terminal.Press("Enter");
    terminal.Type("43");
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText("43\n" + Shown(kEntryPrompt) + "\n")) << terminal.Text();
    EXPECT_EQ(LinesHolding(terminal.Lines(), "43"), 1u) << shell << "\n" << terminal.Text();
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitFor(AtThePrompt)) << shell << "\n" << terminal.Text();
    termios after{};
    ASSERT_TRUE(ReadSettings(terminal.TerminalPath(), after));
    EXPECT_TRUE(SameSettings(before, after)) << shell;
}

// Ctrl+Z in the plain form on a dumb terminal, under a real shell: while the program is stopped
// the shell has the terminal as it was, and after fg each typed line shows once again.
TEST(TerminalSignals, ControlZOnADumbTerminalLeavesTheShellItsTerminal) {
    for (const char* shell : {"dash -i", "bash --norc --noprofile -i"}) ControlZUnder(shell);
}

// Stops tailprune with `stop` from outside while it runs under a shell with job control, which
// takes the terminal back and writes on it, and brings it back with fg: the window is drawn
// again and its keys come raw, one by one; the plain form on a dumb terminal shows each typed
// line once, its echo taken over again.
void StopAndContinue(const std::string& term, int stop) {
    const bool window = term != "dumb";
    const auto name = term + ", signal " + std::to_string(stop);
    TmuxTerminal terminal(InteractiveShell{"bash --norc --noprofile -i"}, kColumns, kRows, term);
    ASSERT_TRUE(terminal.WaitFor(AtThePrompt)) << name << "\n" << terminal.Text();
    termios before{};
    ASSERT_TRUE(ReadSettings(terminal.TerminalPath(), before));
    terminal.Type(kTailprune);
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt))) << name << "\n" << terminal.Text();
    terminal.Type("42");
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(kEntryPrompt + "42\n")) << terminal.Text();
    auto pid = terminal.ProgramPid();
    ASSERT_GT(pid, 0);
    kill(pid, stop);
    ASSERT_TRUE(terminal.WaitForText("Stopped")) << name << "\n" << terminal.Text();
    terminal.Type("fg");
    terminal.Press("Enter");
    if (window) {
        // Drawn again: the shell's lines are gone.
        EXPECT_TRUE(terminal.WaitFor([](const auto& lines) {
            return LinesHolding(lines, "Stopped") == 0 && lines.size() > 5 &&
                   lines[4] == kEntryPrompt + "42" && lines[5] == Shown(kEntryPrompt);
        })) << name
            << "\n"
            << terminal.Text();
        terminal.Press("Left");
    }
    terminal.Type("43");
    // Keys come one by one, as they are typed, and the terminal echoes none of them.
    EXPECT_TRUE(terminal.WaitForText(window ? kEntryPrompt + "43" : "43")) << name << "\n"
                                                                           << terminal.Text();
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText("43\n" + Shown(kEntryPrompt))) << name << "\n"
                                                                    << terminal.Text();
    auto lines = terminal.Lines();
    EXPECT_EQ(LinesHolding(lines, "43"), 1u) << name << "\n" << terminal.Text();
    EXPECT_EQ(LinesHolding(lines, "^["), 0u) << name << "\n" << terminal.Text();
    terminal.Press("C-c");
    if (window) {
        ASSERT_TRUE(terminal.WaitForText(kInactiveHint)) << terminal.Text();
        terminal.Press("Escape");
    }
    ASSERT_TRUE(terminal.WaitFor(AtThePrompt)) << name << "\n" << terminal.Text();
    termios after{};
    ASSERT_TRUE(ReadSettings(terminal.TerminalPath(), after));
    EXPECT_TRUE(SameSettings(before, after)) << name;
    terminal.Type("echo rc=$?");
    terminal.Press("Enter");
    EXPECT_TRUE(terminal.WaitForText("rc=255")) << name << "\n" << terminal.Text();
}

// SIGSTOP, which no program can catch, and SIGTSTP, in both forms.
TEST(TerminalSignals, AStoppedProgramTakesItsTerminalBackWhenItContinues) {
    for (const char* term : {"xterm-256color", "dumb"}) {
        for (int stop : {SIGSTOP, SIGTSTP}) StopAndContinue(term, stop);
    }
}

}  // namespace
