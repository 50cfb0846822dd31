// What the programs send a terminal, byte for byte, read from a pseudo-terminal that the
// benchmarks' typing driver types into: the window's start never shows the screen behind it, and
// each drawing goes out in one write.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <string_view>

#include "typed_terminal.hpp"

namespace {

constexpr std::string_view kEnterAlternateScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";

std::size_t Occurrences(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(TerminalBytes, TheAlternateScreenIsEnteredOnceAndLeftOnceAtTheEnd) {
    bench::TypedRunOptions options;
    options.size = {27, 120};
    options.endMarker = "tutup";
    options.keepAllOutput = true;
    // Two values, the sentinel and the pauses of the two removals and of the list before them.
    auto run = bench::TypeLines({TAILPRUNE_PATH}, {"12", "345", "9999", "", "", ""}, options);
    ASSERT_TRUE(run.completed) << run.failure;
    ASSERT_TRUE(WIFEXITED(run.exitStatus));
    EXPECT_EQ(Occurrences(run.lastOutput, kEnterAlternateScreen), 1u);
    EXPECT_EQ(Occurrences(run.lastOutput, kLeaveAlternateScreen), 1u);
    EXPECT_GT(run.lastOutput.rfind(kLeaveAlternateScreen), run.lastOutput.find("tutup"));
    // A line typed ahead and the output it starts are drawn at the next wait, in one write, and
    // the inactive window in one more beside its title; a write for every cursor move would be
    // dozens a line. The program's own thread alone: where a busy machine holds the program up
    // between two operations, the thread that draws while it computes may draw part of a line.
    const auto& writes = run.mainThreadBetweenWaits.writes;
    EXPECT_LE(writes, static_cast<long long>(run.lines) + 2)
        << writes << " writes for " << run.lines << " lines";
    EXPECT_GT(writes, 0) << "the main thread's counts were not read";
}

}  // namespace
