// A long tail removal with the list drawn beside the window: 2,000 values typed, then every
// removal step, on a wide terminal; the window and the panel end as they must.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel_reading.hpp"
#include "program_texts.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::LastLine;

using testing_support::PanelOneLine;
using testing_support::TmuxTerminal;
using namespace testing_support::texts;

constexpr int kValues = 2000;
constexpr int kPerChunk = 10;  // keys typed ahead stay well below the 64 the console keeps
constexpr int kEntersPerChunk = 32;

int ValueNumber(int number) {
    return number % 500;
}

TEST(LongPanel, TwoThousandValuesAreTypedAndRemovedWithThePanelShown) {
    TmuxTerminal terminal(TAILPRUNE_PATH, 120, 27);
    ASSERT_TRUE(terminal.WaitForText(Shown(kEntryPrompt)));
    for (int typed = 0; typed < kValues; typed += kPerChunk) {
        std::string chunk;
        for (int number = typed + 1; number <= typed + kPerChunk; ++number)
            chunk += std::to_string(ValueNumber(number)) + "\r";
        terminal.Type(chunk);
        auto count = std::to_string(typed + kPerChunk);
        ASSERT_TRUE(terminal.WaitFor([&](const auto& lines) {
            auto panel = PanelOneLine(lines);
            return panel && panel->ends_with(" | " + count + " " + count + " 0 0");
        })) << terminal.Text();
    }
    terminal.Type("9999\r");
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return LastLine(lines) == kPause &&
               PanelOneLine(lines) ==
                   "theList +1995 496 497 498 499 0(baru) null | - | 2000 2000 0 0";
    })) << terminal.Text();

    // Enter for the pauses, a few dozen at a time, each time the program waits at one.
    while (terminal.Text().find(kEnd) == std::string::npos) {
        ASSERT_TRUE(terminal.WaitFor(
            [](const auto& lines) {
                auto last = LastLine(lines);
                return last == kPause || last == kEnd;
            },
            std::chrono::seconds(60)))
            << terminal.Text();
        for (int enter = 0; enter < kEntersPerChunk; ++enter) terminal.Press("Enter");
    }
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return PanelOneLine(lines) == "theList null | 1(dilepas) | 0 2000 2000 0";
    })) << terminal.Text();
    auto lines = terminal.Lines();
    const std::vector<std::string> lastLines = {
        kRemovalStep + "2000",
        kRemovingTail,
        "",
        kListHeading,
        kEmptyList,
        kCountLabel + "0",
        "",
        kPause,
        kEnd,
    };
    std::vector<std::string> window;
    for (std::size_t row = 26 - lastLines.size(); row < 26; ++row)
        window.push_back(
            testing_support::Trimmed(testing_support::Decoded(lines[row]).substr(0, 80)));
    EXPECT_EQ(window, lastLines) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_TRUE(terminal.SettingsRestored());
}

}  // namespace
