// The list drawn beside the window on a wide terminal: a tmux pane runs each program, and each
// student's program, keys are typed into it, and the panel's boxes, marks and figures are read
// back off the screen and held against the same tables of pictures as the in-process runs.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "list_view_cases.hpp"
#include "panel_reading.hpp"
#include "program_texts.hpp"
#include "programs.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::Decoded;
using testing_support::LastLine;
using testing_support::PanelOneLine;
using testing_support::TmuxTerminal;

// Wide enough for the window, a blank column and the panel; 27 rows give four boxes, 36 seven.
constexpr int kWideColumns = 120;
constexpr int kRows = 27;
constexpr int kStudentRows = 36;
using testing_support::kPanelLeft;
using testing_support::kPanelWidth;

std::string Shown(const TmuxTerminal& terminal) {
    return terminal.Text() + "panel: " + PanelOneLine(terminal.Lines()).value_or("(none)");
}

// Runs every case of a table in a pane of `rows` rows, typing each step's line once the panel
// shows the step's picture; `atEnd` looks at the pane once the program has ended.
void ExpectDrawnCases(const std::vector<testing_support::ViewCase>& cases, int rows,
                      const std::function<void(const TmuxTerminal&)>& atEnd = {}) {
    for (const auto& viewCase : cases) {
        TmuxTerminal terminal(testing_support::ProgramPath(viewCase.program), kWideColumns, rows);
        for (std::size_t step = 0; step < viewCase.steps.size(); ++step) {
            const auto& expected = viewCase.steps[step];
            ASSERT_TRUE(terminal.WaitFor([&](const auto& lines) {
                return PanelOneLine(lines) == expected.expected;
            })) << viewCase.name
                << ", step " << step + 1 << ": " << expected.expected << "\n"
                << Shown(terminal);
            if (expected.atEnd) break;
            terminal.Type(expected.typed);
            terminal.Press("Enter");
        }
        ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
        if (atEnd) atEnd(terminal);
        terminal.Press("Escape");
        EXPECT_EQ(terminal.WaitForExit(), 0) << viewCase.name;
        EXPECT_TRUE(terminal.SettingsRestored()) << viewCase.name;
    }
}

TEST(SidePanel, EveryStepOfEveryCaseIsDrawnBesideTheWindow) {
    ExpectDrawnCases(testing_support::ViewCases(), kRows);
}

// The values of the last list the window shows printed, and how many there are.
std::vector<std::string> PrintedValues(const std::vector<std::string>& lines) {
    std::vector<std::string> values;
    for (const auto& line : lines) {
        auto window = testing_support::Trimmed(Decoded(line).substr(0, 80));
        if (window == testing_support::texts::kListHeading) values.clear();
        if (window.starts_with("data - ")) values.push_back(window.substr(window.rfind(' ') + 1));
    }
    return values;
}

// The first chain of a panel's one-line form: the values it shows in their positions (a count
// of boxes left out stands as that many empty values), and whether it is the only chain, ending
// in null.
struct FirstChain {
    std::vector<std::string> values;
    bool alone = false;
};

FirstChain FirstChainOf(const std::string& oneLine) {
    std::istringstream words(oneLine.substr(0, oneLine.find(" | ")));
    FirstChain chain;
    std::string word;
    words >> word;  // the head
    while (words >> word) {
        if (word.starts_with("+")) {
            chain.values.resize(chain.values.size() + std::stoul(word.substr(1)));
            continue;
        }
        auto value = word.substr(0, word.find('('));
        if (value.empty() || value.find_first_not_of("-0123456789") != std::string::npos) break;
        chain.values.push_back(value);
        // A note of more than one word, "(titik sisip)", closes further on.
        while (word.find('(') != std::string::npos && word.back() != ')' && words >> word) {
        }
    }
    chain.alone = word == "null" && !(words >> word);
    return chain;
}

// The first chain drawn holds, in its positions, the values of the list the window printed last;
// when it is the only chain, the figure of the nodes in lists counts them.
void ExpectPanelHoldsWhatWasPrinted(const TmuxTerminal& terminal) {
    auto lines = terminal.Lines();
    auto printed = PrintedValues(lines);
    auto panel = PanelOneLine(lines).value_or("");
    auto shown = FirstChainOf(panel);
    ASSERT_EQ(shown.values.size(), printed.size()) << terminal.Text();
    for (std::size_t at = 0; at < printed.size(); ++at) {
        if (!shown.values[at].empty()) {
            EXPECT_EQ(shown.values[at], printed[at]) << at << "\n" << terminal.Text();
        }
    }
    auto figures = panel.substr(panel.rfind(" | ") + 3);
    if (shown.alone) {
        EXPECT_EQ(figures.substr(0, figures.find(' ')), std::to_string(printed.size())) << panel;
    }
}

// The students' programs move links and values themselves; the panel draws what memory holds,
// which is what each program printed last.
TEST(SidePanel, EveryStepOfEveryStudentsProgramIsDrawnAsItsMemoryHoldsIt) {
    ExpectDrawnCases(testing_support::StudentViewCases(), kStudentRows,
                     ExpectPanelHoldsWhatWasPrinted);
}

// The window's own columns, as a narrow terminal shows them.
std::vector<std::string> WindowColumns(const std::vector<std::string>& lines) {
    std::vector<std::string> window;
    for (const auto& line : lines) {
        auto text = Decoded(line);
        text.resize(std::min<std::size_t>(text.size(), 80));
        window.push_back(testing_support::Trimmed(text));
    }
    return window;
}

TEST(SidePanel, FTwoHidesAndShowsThePanelAndANarrowerTerminalHasNone) {
    TmuxTerminal terminal(ANTRI_PATH, kWideColumns, kRows);
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) { return PanelOneLine(lines).has_value(); }))
        << terminal.Text();
    auto window = WindowColumns(terminal.Lines());
    terminal.Type("4");
    terminal.Press("F2");
    ASSERT_TRUE(terminal.WaitForText("F2: tampilkan senarai")) << terminal.Text();
    auto hidden = terminal.Lines();
    EXPECT_FALSE(PanelOneLine(hidden).has_value());
    // The hint is all that stands beside the window; the window is as it was, the 4 typed.
    for (std::size_t row = 1; row < hidden.size(); ++row)
        EXPECT_LE(Decoded(hidden[row]).size(), 80u) << hidden[row];
    window[11] = testing_support::texts::kChoicePrompt + "4";
    EXPECT_EQ(WindowColumns(hidden), window);

    terminal.Press("F2");
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) { return PanelOneLine(lines).has_value(); }))
        << terminal.Text();
    // One column short of the panel: no panel and no hint.
    terminal.Resize(kPanelLeft + kPanelWidth - 1, kRows);
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) {
        return std::all_of(lines.begin(), lines.end(),
                           [](const auto& line) { return Decoded(line).size() <= 80; });
    })) << terminal.Text();
    EXPECT_EQ(WindowColumns(terminal.Lines()), window);
    terminal.Resize(kWideColumns, kRows);
    ASSERT_TRUE(terminal.WaitFor([](const auto& lines) { return PanelOneLine(lines).has_value(); }))
        << terminal.Text();
    // F2 typed nothing into the line: Enter takes the 4.
    terminal.Press("Enter");
    ASSERT_TRUE(terminal.WaitForText(testing_support::texts::kShowHeading)) << terminal.Text();
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 255);
}

// Types `values` into tailprune's entry one line after another, ten at a time, each ten once the
// panel counts them.
void TypeValues(const TmuxTerminal& terminal, int first, int last) {
    for (int typed = first; typed <= last; typed += 10) {
        std::string chunk;
        for (int value = typed; value < typed + 10 && value <= last; ++value)
            chunk += std::to_string(value) + "\r";
        terminal.Type(chunk);
        auto count = std::to_string(std::min(typed + 9, last));
        ASSERT_TRUE(terminal.WaitFor([&](const auto& lines) {
            auto panel = PanelOneLine(lines);
            return panel && panel->ends_with(" | " + count + " " + count + " 0 0");
        })) << Shown(terminal);
    }
}

// The window's lines move up in their own part of the terminal beside the panel, which stays
// where it stands: the part follows the window to where a new size puts it, from the top row of
// 25 rows to below the title line of 27 and back, and the lines move up there, each line where
// it belongs and the panel whole beside them.
TEST(SidePanel, TheWindowsLinesMoveUpBesideThePanelWhereverANewSizePutsTheWindow) {
    using testing_support::texts::kEntryPrompt;
    TmuxTerminal terminal(TAILPRUNE_PATH, kWideColumns, 25);
    ASSERT_TRUE(terminal.WaitForText(testing_support::texts::Shown(kEntryPrompt)))
        << terminal.Text();
    int typed = 0;
    for (int rows : {25, 27, 25}) {
        terminal.Resize(kWideColumns, rows);
        TypeValues(terminal, typed + 1, typed + 40);
        typed += 40;
        auto lines = terminal.Lines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(rows)) << Shown(terminal);
        // The prompt on the window's last line, the values typed before it on the lines above.
        auto window = WindowColumns(lines);
        std::vector<std::string> expected(window.begin(), window.end());
        int prompt = rows == 25 ? 24 : 25;
        for (int row = 0; row < prompt; ++row) {
            expected[static_cast<std::size_t>(row)] =
                kEntryPrompt + std::to_string(typed - (prompt - row) + 1);
        }
        expected[static_cast<std::size_t>(prompt)] =
            kEntryPrompt.substr(0, kEntryPrompt.size() - 1);
        if (rows == 27) expected[0] = window[0];  // the title line
        EXPECT_EQ(window, expected) << rows << " rows\n" << Shown(terminal);
        EXPECT_EQ(PanelOneLine(lines).value_or("(not whole)").substr(0, 8), "theList ")
            << Shown(terminal);
    }
    terminal.Type("9999\r");
    ASSERT_TRUE(terminal.WaitForText(testing_support::texts::kPause)) << terminal.Text();
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 255);
}

// The panel's rows between its chains and its figures that stand blank.
int BlankRowsAboveTheFigures(const std::vector<std::string>& lines) {
    int blank = 0;
    for (const auto& line : lines) {
        auto text = Decoded(line);
        if (text.size() < kPanelLeft + kPanelWidth) continue;
        auto inner = text.substr(kPanelLeft + 1, kPanelWidth - 2);
        if (inner.find(U" : ") != std::u32string::npos) break;
        blank = inner.find_first_not_of(U' ') == std::u32string::npos ? blank + 1 : 0;
    }
    return blank;
}

// At each program's first wait, on panels of 30 and 40 rows: every node that the rows hold is
// drawn, several short lists or one long one, a ring, and a stack kept as the link to its top
// and named before the console started; where nodes are left out and counted, no row is left for
// another box.
TEST(SidePanel, EveryNodeThatThePanelsRowsHoldIsDrawn) {
    const struct {
        const char* student;
        int rows;
        const char* panel;
    } cases[] = {
        {"tigasenarai", 30, "theList 4 null senarai2 2 null senarai3 1 3(baru) null | - | 4 4 0 0"},
        {"tigasenarai", 40, "theList 4 null senarai2 2 null senarai3 1 3(baru) null | - | 4 4 0 0"},
        {"lingkaran", 30, "lingkaran 1 2 3 4 5 6 7(baru) kembali ke simpul 1 | - | 7 7 0 0"},
        {"lingkaran", 40, "lingkaran 1 2 3 4 5 6 7(baru) kembali ke simpul 1 | - | 7 7 0 0"},
        {"gabung", 30, "theList null senarai2 null senarai3 +1 2 3 4 5 6(baru) null | - | 6 6 0 0"},
        {"gabung", 40, "theList null senarai2 null senarai3 1 2 3 4 5 6(baru) null | - | 6 6 0 0"},
        {"puncak", 30, "puncak 30 20 10 null | - | 3 3 0 0"},
        {"puncak", 40, "puncak 30 20 10 null | - | 3 3 0 0"},
    };
    for (const auto& c : cases) {
        TmuxTerminal terminal(testing_support::ProgramPath(c.student), kWideColumns, c.rows);
        ASSERT_TRUE(terminal.WaitFor([&](const auto& lines) {
            return LastLine(lines) == testing_support::texts::kPause &&
                   PanelOneLine(lines) == std::string(c.panel);
        })) << c.student
            << " at " << c.rows << " rows\n"
            << Shown(terminal);
        if (std::string(c.panel).find(" +") != std::string::npos) {
            EXPECT_LT(BlankRowsAboveTheFigures(terminal.Lines()), 3) << terminal.Text();
        }
        terminal.Press("C-c");
        ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
        terminal.Press("Escape");
        EXPECT_EQ(terminal.WaitForExit(), 255) << c.student;
    }
}

// A list printed over a cycle: the output runs on, the window's lines move up every frame, and
// every look at the terminal finds the panel whole beside them.
TEST(SidePanel, WhileOutputScrollsThePanelStaysWhole) {
    TmuxTerminal terminal(testing_support::ProgramPath("kelilingcetak"), kWideColumns, 30);
    const std::string whole = "theList 1 2 3(baru) kembali ke simpul 1 | - | 3 3 0 0";
    ASSERT_TRUE(terminal.WaitFor([&](const auto& lines) {
        return LastLine(lines).starts_with("data : ") && PanelOneLine(lines) == whole;
    })) << Shown(terminal);
    std::set<std::string> lastLines;
    for (int look = 0; look < 20; ++look) {
        auto lines = terminal.Lines();
        lastLines.insert(LastLine(lines));
        EXPECT_EQ(PanelOneLine(lines).value_or("(not whole)"), whole) << look << "\n"
                                                                      << terminal.Text();
    }
    EXPECT_GT(lastLines.size(), 1u) << "the output did not run on between the looks";
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 255);
}

}  // namespace
