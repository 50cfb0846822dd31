// Students' programs that never end by themselves or end badly (programs/), built against the
// installed library: each is stopped the ways a student, a teacher's grading script and the
// system stop a program, through a pipe and in a terminal, and each end keeps what was written,
// ends as it should, gives the terminal back and leaves no process behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "run_program.hpp"
#include "tmux_terminal.hpp"

namespace {

using namespace std::chrono_literals;
using testing_support::RunCommand;
using testing_support::RunProgram;
using testing_support::TmuxTerminal;

// Only a program that is never stopped takes this long: the stops themselves come within a
// second or two.
constexpr auto kBound = 20s;

std::string PathOf(const std::string& program) {
    return std::string(STUDENT_BUILDS) + "/pkg-config/" + program;
}

// A program that computes for ever after its one line.
struct Runaway {
    std::string program;
    std::string line;
};

const std::vector<Runaway> kRunaways = {
    {"endless_loop", "Mencari data 7..."},
    {"cycle_in_append", "Menambah data 3..."},
    {"long_recursion", "Menghitung cara..."},
};

bool Gone(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("State:")) return line.find("Z") != std::string::npos;
    }
    return true;
}

bool GoneWithin(pid_t process, std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!Gone(process)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Through a pipe, as a grading script runs it: the break ends it with 255, every other signal
// as that signal does, each once what it wrote is written out.
TEST(BadEnds, APipedProgramThatComputesForEverEndsAtEverySignalWithItsOutputKept) {
    struct Stop {
        int signal;
        int exitCode;  // -1: ended by the signal
    };
    const Stop stops[] = {{SIGINT, 255}, {SIGTERM, -1}, {SIGHUP, -1},
                          {SIGQUIT, -1}, {SIGALRM, -1}, {SIGUSR1, -1}};
    for (const auto& runaway : kRunaways) {
        for (const auto& stop : stops) {
            auto run = RunProgram(PathOf(runaway.program), "",
                                  {.timeLimit = kBound, .signalWhenComputing = stop.signal});
            auto what = runaway.program + " " + strsignal(stop.signal);
            ASSERT_FALSE(run.timedOut) << what;
            EXPECT_EQ(run.output, runaway.line + "\n") << what;
            if (stop.exitCode >= 0) {
                EXPECT_EQ(run.exitCode, stop.exitCode) << what;
            } else {
                EXPECT_EQ(run.signal, stop.signal) << what;
            }
        }
        // timeout(1) sends SIGTERM and says so with its own exit code.
        auto timed =
            RunCommand({"timeout", "1", PathOf(runaway.program)}, "", {.timeLimit = kBound});
        EXPECT_EQ(timed.exitCode, 124) << runaway.program;
        EXPECT_EQ(timed.output, runaway.line + "\n") << runaway.program;
    }
}

// In a terminal: Ctrl+C makes the window inactive, as the break does at a read, and Esc closes
// it; the ending signals and a closed pane end it within their bound; the terminal's settings
// come back every time.
TEST(BadEnds, AProgramThatComputesForEverInATerminalStopsAtEachWayOfStoppingIt) {
    struct Stop {
        const char* what;
        int signal;    // 0: Ctrl+C; -1: the pane closed
        int exitCode;  // as the pane's shell records it
    };
    const Stop stops[] = {{"Ctrl+C", 0, 255},
                          {"SIGTERM", SIGTERM, 255},
                          {"SIGHUP", SIGHUP, 255},
                          {"SIGQUIT", SIGQUIT, 128 + SIGQUIT},
                          {"the pane closed", -1, 0}};
    for (const auto& runaway : kRunaways) {
        for (const auto& stop : stops) {
            auto what = runaway.program + ", " + stop.what;
            TmuxTerminal terminal(PathOf(runaway.program), 100, 30);
            ASSERT_TRUE(terminal.WaitForText(runaway.line)) << what << "\n" << terminal.Text();
            pid_t program = terminal.ProgramPid();
            ASSERT_NE(program, 0) << what;
            if (stop.signal == 0) {
                terminal.Press("C-c");
                ASSERT_TRUE(terminal.WaitFor([](const auto& pane) {
                    return !pane.empty() && pane[0].starts_with(" (Inactive ");
                })) << what
                    << "\n"
                    << terminal.Text();
                EXPECT_NE(terminal.Text().find(runaway.line), std::string::npos) << what;
                terminal.Press("Escape");
            } else if (stop.signal > 0) {
                kill(program, stop.signal);
            } else {
                terminal.HangUp();
            }
            EXPECT_TRUE(GoneWithin(program, kBound)) << what;
            if (stop.signal < 0) continue;
            EXPECT_EQ(terminal.WaitForExit(kBound), stop.exitCode) << what;
            EXPECT_TRUE(terminal.SettingsRestored()) << what;
            EXPECT_FALSE(terminal.AlternateScreenOn()) << what;
            // The window's last screen stays once it has gone.
            EXPECT_TRUE(terminal.WaitForHistory([&](const auto& history) {
                return std::find(history.begin(), history.end(), runaway.line) != history.end();
            })) << what
                << "\n"
                << ::testing::PrintToString(terminal.History());
        }
    }
}

// abort() and a failed assertion: what was written is kept, the message stays on standard error,
// and the process ends as SIGABRT ends it.
TEST(BadEnds, AnAbortKeepsTheOutputAndTheMessageAndEndsAsTheSignal) {
    struct Case {
        std::string program;
        std::string line;
        std::string message;  // a part of what standard error says
    };
    const Case cases[] = {
        {"failed_assertion", "Memeriksa senarai...", "senarai tidak boleh kosong"},
        {"aborts", "Data tidak cocok, berhenti.", ""},
    };
    for (const auto& c : cases) {
        auto run = RunProgram(PathOf(c.program), "", {.timeLimit = kBound});
        EXPECT_EQ(run.output, c.line + "\n") << c.program;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.program << ": " << run.errors;
        EXPECT_EQ(run.signal, SIGABRT) << c.program;

        TmuxTerminal terminal(PathOf(c.program), 100, 30);
        EXPECT_EQ(terminal.WaitForExit(kBound), 128 + SIGABRT) << c.program;
        EXPECT_TRUE(terminal.SettingsRestored()) << c.program;
        // The window's last screen, then the message behind it.
        EXPECT_TRUE(terminal.WaitForHistory([&](const auto& history) {
            auto line = std::find(history.begin(), history.end(), c.line);
            return std::find_if(line, history.end(), [&](const auto& said) {
                       return said.find(c.message) != std::string::npos;
                   }) != history.end();
        })) << c.program
            << "\n"
            << ::testing::PrintToString(terminal.History());
    }
}

// What an exit handler and a global object's destructor write comes in the same place whether
// the program returns from main (0) or calls StopProgram (1): the handler registered during the
// run writes through the console, the destructor of the object from before it behind it.
TEST(BadEnds, ExitHandlersAndDestructorsWriteTheSameWhicheverWayTheProgramEnds) {
    for (std::string how : {"0", "1"}) {
        auto run = RunProgram(PathOf("exit_handlers"), how + "\n", {.timeLimit = kBound});
        EXPECT_EQ(run.output, "Cara berhenti : " + how +
                                  "\nmain selesai\npenangan exit jalan\nobjek global dihapus\n")
            << how;
        EXPECT_EQ(run.exitCode, 0) << how;

        TmuxTerminal terminal(PathOf("exit_handlers"), 100, 30);
        ASSERT_TRUE(terminal.WaitForText("Cara berhenti :")) << terminal.Text();
        terminal.Type(how);
        terminal.Press("Enter");
        ASSERT_TRUE(terminal.WaitForText("penangan exit jalan")) << how << "\n" << terminal.Text();
        EXPECT_EQ(terminal.Text().find("objek global dihapus"), std::string::npos) << how;
        terminal.Press("Escape");
        EXPECT_EQ(terminal.WaitForExit(kBound), 0) << how;
        EXPECT_TRUE(terminal.WaitForHistory([](const auto& history) {
            auto handler = std::find(history.begin(), history.end(), "penangan exit jalan");
            return std::find(handler, history.end(), "objek global dihapus") != history.end();
        })) << how
            << "\n"
            << ::testing::PrintToString(terminal.History());
    }
}

// Two threads that write through the console: their operations come one after the other, each
// whole.
TEST(BadEnds, TwoThreadsWritingThroughTheConsoleEachGetWholeLines) {
    auto run = RunProgram(PathOf("two_threads"), "", {.timeLimit = kBound});
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> expected;
    for (int i = 1; i <= 300; ++i) {
        auto number = std::to_string(i);
        auto field = std::string(4 - number.size(), ' ') + number;
        expected.push_back("utama " + field);
        expected.push_back("lain  " + field);
    }
    std::vector<std::string> lines;
    std::string line;
    for (char c : run.output) {
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "selesai");
    lines.pop_back();
    // Each thread's own lines in their order; the two threads' lines may interleave.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);

    TmuxTerminal terminal(PathOf("two_threads"), 100, 30);
    ASSERT_TRUE(terminal.WaitForText("selesai", kBound)) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(kBound), 0);
    EXPECT_TRUE(terminal.SettingsRestored());
}

// A child of fork() writes as any program does and ends on its own; the window and the terminal
// stay its parent's. (What the child writes to the terminal lands over the window, where the
// window does not know of it.)
TEST(BadEnds, AForkedChildLeavesTheWindowAndTheTerminalToItsParent) {
    auto run = RunProgram(PathOf("forks"), "", {.timeLimit = kBound});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("anak menulis\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Induk sebelum fork\nAnak selesai dengan kode 3\n"),
              std::string::npos)
        << run.output;

    TmuxTerminal terminal(PathOf("forks"), 100, 30);
    ASSERT_TRUE(terminal.WaitForText("Anak selesai dengan kode 3")) << terminal.Text();
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup jendela")) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(kBound), 0);
    EXPECT_TRUE(terminal.SettingsRestored());
    EXPECT_FALSE(terminal.AlternateScreenOn());
    EXPECT_TRUE(terminal.WaitForHistory([](const auto& history) {
        return std::find(history.begin(), history.end(), "Anak selesai dengan kode 3") !=
               history.end();
    })) << ::testing::PrintToString(terminal.History());
}

// With too little memory for the drawing thread's stack, the window runs without that thread.
TEST(BadEnds, TheWindowRunsUnderAMemoryLimitTooSmallForItsDrawingThread) {
    char folder[] = "/tmp/console-limit-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    auto script = std::string(folder) + "/limited";
    std::ofstream(script) << "#!/bin/sh\nulimit -v 12000\nexec " << PathOf("exit_handlers") << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    {
        TmuxTerminal terminal(script, 100, 30);
        ASSERT_TRUE(terminal.WaitForText("Cara berhenti :")) << terminal.Text();
        terminal.Type("1");
        terminal.Press("Enter");
        ASSERT_TRUE(terminal.WaitForText("main selesai")) << terminal.Text();
        terminal.Press("Escape");
        EXPECT_EQ(terminal.WaitForExit(kBound), 0);
        EXPECT_TRUE(terminal.SettingsRestored());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
