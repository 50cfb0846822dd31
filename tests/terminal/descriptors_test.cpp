// Odd descriptors and limits a program can be started with on a terminal: few descriptors left,
// a terminal that a parent made non-blocking, input and output on two different terminals.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "program_texts.hpp"
#include "stuck_terminal.hpp"

namespace {

using testing_support::StuckTerminal;
using testing_support::TerminalSurroundings;
using namespace testing_support::texts;
using std::chrono::seconds;

const std::string kAntri = ANTRI_PATH;
constexpr int kColumns = 80;
constexpr int kRows = 27;
const std::string kPrompt = Shown(kChoicePrompt);
const std::string kAlternateScreen = "\x1b[?1049h";  // xterm's, which the window is drawn on

// Sends `signal` to a program held in a write to a terminal that reads nothing: it ends within
// its write bound's second, with 255 and the terminal's settings given back.
void ExpectEndWithinTheBound(StuckTerminal& terminal, int signal, const std::string& name) {
    auto sent = std::chrono::steady_clock::now();
    kill(terminal.ProgramPid(), signal);
    auto exitCode = terminal.WaitForExit(testing_support::kStuckEndWait);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    EXPECT_EQ(exitCode, 255) << name;
    EXPECT_LT(took, testing_support::kStuckEndBound) << name << ": " << took.count() << " ms";
    EXPECT_TRUE(terminal.SettingsRestored()) << name;
}

// With only a few descriptors to spare the window is still drawn, and the bound on its writes
// still holds: it used to need a descriptor of /dev/null that it could no longer open.
TEST(TerminalDescriptors, TheWriteBoundHoldsWithFewDescriptorsLeft) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' runtime takes descriptors of its own (a pipe for each check "
                    "of a dynamic type), which so few leave it without";
#endif
    for (rlim_t openFiles : {rlim_t{4}, rlim_t{5}, rlim_t{6}}) {
        for (int signal : {SIGTERM, SIGHUP}) {
            auto name =
                std::to_string(openFiles) + " descriptors, signal " + std::to_string(signal);
            StuckTerminal terminal(kAntri, kColumns, kRows, "xterm-256color",
                                   {.openFiles = openFiles});
            ASSERT_TRUE(terminal.WaitForText(kPrompt, seconds(10))) << name;
            EXPECT_NE(terminal.Drawn().find(kAlternateScreen), std::string::npos) << name;
            ASSERT_TRUE(terminal.TypeUntilBlocked("7\r7\r7\r7\r", seconds(30))) << name;
            ExpectEndWithinTheBound(terminal, signal, name);
        }
    }
}

// A terminal whose description a parent left non-blocking is waited on while it reads nothing,
// not spun on, and gets its non-blocking mode back at the end.
TEST(TerminalDescriptors, ANonBlockingTerminalIsWaitedOnAndGivenBackAsItWas) {
    StuckTerminal terminal(kAntri, kColumns, kRows, "xterm-256color", {.nonBlocking = true});
    ASSERT_TRUE(terminal.WaitForText(kPrompt, seconds(10)));
    ASSERT_TRUE(terminal.TypeUntilBlocked("7\r7\r7\r7\r", seconds(30)));
    auto before = terminal.ProcessorTicks();
    std::this_thread::sleep_for(seconds(1));
    // A tenth of the processor at most, where a spin takes all of it.
    EXPECT_LT(terminal.ProcessorTicks() - before, sysconf(_SC_CLK_TCK) / 10);
    ExpectEndWithinTheBound(terminal, SIGTERM, "non-blocking");
    EXPECT_TRUE(terminal.NonBlocking());
}

TEST(TerminalDescriptors, ANonBlockingTerminalThatReadsRunsAsAnyOther) {
    StuckTerminal terminal(kAntri, kColumns, kRows, "xterm-256color", {.nonBlocking = true});
    ASSERT_TRUE(terminal.WaitForText(kPrompt, seconds(10)));
    terminal.Type("5\r");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup", seconds(10)));
    terminal.Type("\x1b");
    EXPECT_EQ(terminal.WaitForExit(seconds(10)), 0);
    EXPECT_TRUE(terminal.SettingsRestored());
    EXPECT_TRUE(terminal.NonBlocking());
}

// Input on one terminal and output on another cannot make one window: the run takes the plain
// form, its input line by line from its own terminal.
TEST(TerminalDescriptors, InputAndOutputOnTwoTerminalsGetThePlainForm) {
    StuckTerminal terminal(kAntri, kColumns, kRows, "xterm-256color",
                           {.inputOnOtherTerminal = true});
    ASSERT_TRUE(terminal.WaitForText(kPrompt, seconds(10))) << terminal.Drawn();
    EXPECT_EQ(terminal.Drawn().find('\x1b'), std::string::npos) << terminal.Drawn();
    EXPECT_TRUE(terminal.Drawn().starts_with("\f" + kAntriMenu[0])) << terminal.Drawn();
    terminal.Type("5\r");
    EXPECT_EQ(terminal.WaitForExit(seconds(10)), 0);  // no inactive window to close
    EXPECT_TRUE(terminal.SettingsRestored());
}

}  // namespace
