// The list drawn beside the window on a wide terminal: a tmux pane runs each program, keys are
// typed into it, and the panel's boxes, marks and figures are read back off the screen and held
// against the same table of pictures as the in-process runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "list_view_cases.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::TmuxTerminal;

// Wide enough for the window, a blank column and the panel; 27 rows give four boxes.
constexpr int kWideColumns = 120;
constexpr int kRows = 27;
constexpr std::size_t kPanelLeft = 81;
constexpr std::size_t kPanelWidth = 32;

std::string PathOf(const std::string& program) {
    if (program == "antri") return ANTRI_PATH;
    if (program == "tailprune") return TAILPRUNE_PATH;
    return MIDSPLICE_PATH;
}

std::u32string Decoded(const std::string& utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return text;
}

std::string Ascii(std::u32string_view text) {
    auto begin = text.find_first_not_of(U' ');
    if (begin == std::u32string_view::npos) return "";
    text = text.substr(begin, text.find_last_not_of(U' ') - begin + 1);
    return {text.begin(), text.end()};  // labels, notes and figures are plain ASCII
}

// The panel's rows, cut out of the pane's lines.
std::vector<std::u32string> PanelRows(const std::vector<std::string>& lines) {
    std::vector<std::u32string> rows;
    for (const auto& line : lines) {
        auto text = Decoded(line);
        text.resize(kPanelLeft + kPanelWidth, U' ');
        rows.push_back(text.substr(kPanelLeft, kPanelWidth));
    }
    return rows;
}

// The note beside a box, after its arrow.
std::string NoteIn(const std::u32string& row) {
    auto arrow = row.find(U'\u25c4');
    return arrow == std::u32string::npos ? "" : Ascii(row.substr(arrow + 1));
}

// The panel read back in the table's one-line form; none when no whole panel is drawn, a
// border is broken, or a box is not closed.
std::optional<std::string> PanelOneLine(const std::vector<std::string>& lines) {
    auto rows = PanelRows(lines);
    if (rows.size() < 3 || !rows[0].starts_with(U"\u250c\u2500 ") || rows[0].back() != U'\u2510')
        return std::nullopt;
    std::vector<std::u32string> inner;
    for (std::size_t row = 1; row < rows.size() && !rows[row].starts_with(U"\u2514"); ++row) {
        if (rows[row].front() != U'\u2502' || rows[row].back() != U'\u2502') return std::nullopt;
        inner.push_back(rows[row].substr(1, kPanelWidth - 2));
    }
    if (inner.size() + 1 >= rows.size() || rows[inner.size() + 1].back() != U'\u2518')
        return std::nullopt;

    std::string chain = Ascii(inner[0]);
    std::size_t at = 1;
    for (; at < inner.size(); ++at) {
        const auto& row = inner[at];
        if (row[3] == U'\u250a') {
            chain += " +" + Ascii(row.substr(5, row.find(U' ', 5) - 5));
        } else if (row[1] == U'\u250c' && row[3] == U'\u25bc' && at + 2 < inner.size()) {
            const auto& middle = inner[at + 1];
            if (middle[1] != U'\u2502' || middle[10] != U'\u2502' ||
                inner[at + 2][1] != U'\u2514' || inner[at + 2][3] != U'\u252c')
                return std::nullopt;
            chain += " " + testing_support::BoxText(Ascii(middle.substr(2, 8)), NoteIn(middle));
            at += 2;
        } else if (row[3] == U'\u25bc') {
            chain += " " + Ascii(row.substr(4));
            break;
        } else {
            return std::nullopt;  // the chain breaks off
        }
    }
    std::string loose;
    if (at + 3 < inner.size() && inner[at + 2][1] == U'\u250c') {
        const auto& middle = inner[at + 3];
        loose = testing_support::BoxText(Ascii(middle.substr(2, 8)), NoteIn(middle));
    }
    std::vector<long long> figures;
    for (const auto& row : inner) {
        auto colon = row.find(U" : ");
        if (colon != std::u32string::npos)
            figures.push_back(std::stoll(Ascii(row.substr(colon + 3))));
    }
    return testing_support::OneLine(chain, loose, figures);
}

std::string Shown(const TmuxTerminal& terminal) {
    return terminal.Text() + "panel: " + PanelOneLine(terminal.Lines()).value_or("(none)");
}

TEST(SidePanel, EveryStepOfEveryCaseIsDrawnBesideTheWindow) {
    for (const auto& viewCase : testing_support::ViewCases()) {
        TmuxTerminal terminal(PathOf(viewCase.program), kWideColumns, kRows);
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
        terminal.Press("Escape");
        EXPECT_EQ(terminal.WaitForExit(), 0) << viewCase.name;
        EXPECT_TRUE(terminal.SettingsRestored()) << viewCase.name;
    }
}

// The window's own columns, as a narrow terminal shows them.
std::vector<std::string> WindowColumns(const std::vector<std::string>& lines) {
    std::vector<std::string> window;
    for (const auto& line : lines) {
        auto text = Decoded(line);
        text.resize(std::min<std::size_t>(text.size(), 80));
        window.push_back(Ascii(U"x" + text).substr(1));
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
    window[11] = "Pilihan Anda ? : 4";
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
    ASSERT_TRUE(terminal.WaitForText("TAMPIL DATA ANTRIAN")) << terminal.Text();
    terminal.Press("C-c");
    ASSERT_TRUE(terminal.WaitForText("Esc: tutup")) << terminal.Text();
    terminal.Press("Escape");
    EXPECT_EQ(terminal.WaitForExit(), 255);
}

}  // namespace
