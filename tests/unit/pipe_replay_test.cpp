// The replay of a pipe's output as a window, which the worked examples through pipes and the
// package's checks rely on: each byte the stream front end writes stands for what the window did.
#include "pipe_replay.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {
namespace {

TEST(PipeReplay, EachByteOfThePipeIsWhatTheWindowDid) {
    const std::string full(80, 'x');
    const struct {
        const char* name;
        std::string output;
        std::vector<std::string> top;  // the window's first lines; the rest are empty
    } cases[] = {
        {"a form feed clears the window", "gone\nstill gone\fhere\n", {"here"}},
        {"a line end behind a full line is the one the window made",
         full + "\nnext\n\nlast",
         {full, "next", "", "last"}},
        {"a taken back character", "12\b \b3\n", {"13"}},
        {"a bell changes nothing", "a\ab", {"ab"}},
    };
    for (const auto& c : cases) {
        auto expected = c.top;
        expected.resize(25);
        EXPECT_EQ(ReplayedWindow(c.output), expected) << c.name;
    }
}

TEST(PipeReplay, TheWindowKeepsItsLast25Lines) {
    std::string output;
    for (int line = 1; line <= 30; ++line) output += std::to_string(line) + "\n";
    auto window = ReplayedWindow(output);
    ASSERT_EQ(window.size(), 25u);
    EXPECT_EQ(window.front(), "7");
    EXPECT_EQ(window[23], "30");
    EXPECT_EQ(window.back(), "");
}

}  // namespace
}  // namespace testing_support
