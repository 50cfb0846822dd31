// What the programs send a terminal, byte for byte, read from a pseudo-terminal that the
// benchmarks' typing driver types into: the window's start never shows the screen behind it, and
// each drawing goes out in one write.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "run_program.hpp"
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

// A terminal of a Latin-1 locale (made for the test with localedef, in a folder of its own that
// LOCPATH names) gets Latin-1: a typed é is the character, echoed as its byte, and the panel's
// lines and the report's box come through the description's line-drawing set. Before, the window
// was drawn in UTF-8 whatever the locale (each line character three bytes that such a terminal
// shows as junk), and a typed é was taken for the start of a UTF-8 character.
TEST(TerminalBytes, ALatin1TerminalGetsLatin1) {
    auto folder =
        std::filesystem::temp_directory_path() / ("console-latin1-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto made = testing_support::RunCommand(
        {"localedef", "-i", "en_US", "-f", "ISO-8859-1", (folder / "en_US.ISO-8859-1").string()},
        "", {.timeLimit = std::chrono::seconds(60)});
    ASSERT_TRUE(std::filesystem::exists(folder / "en_US.ISO-8859-1")) << made.output;

    bench::TypedRunOptions options;
    options.size = {27, 120};  // the panel beside the window
    options.endMarker = " Error ";
    options.keepAllOutput = true;
    // "é" is no number: the report's box stands over the line that shows it.
    auto run = bench::TypeLines(
        {"/usr/bin/env", "LOCPATH=" + folder.string(), "LC_ALL=en_US.ISO-8859-1", TAILPRUNE_PATH},
        {"\xE9"}, options);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(run.completed) << run.failure;
    ASSERT_TRUE(WIFEXITED(run.exitStatus));
    EXPECT_EQ(WEXITSTATUS(run.exitStatus), 106);
    EXPECT_NE(run.lastOutput.find('\xE9'), std::string::npos) << "é echoed as its byte";
    std::size_t beyondAscii = 0;
    for (char c : run.lastOutput) {
        beyondAscii += static_cast<unsigned char>(c) >= 0x80 && c != '\xE9';
    }
    EXPECT_EQ(beyondAscii, 0u) << "no UTF-8";
    EXPECT_NE(run.lastOutput.find("\x1b(0"), std::string::npos) << "line drawing, as acsc has it";
}

}  // namespace
