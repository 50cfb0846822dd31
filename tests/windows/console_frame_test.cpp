/*
 * Composes whole console frames from hand-made content and checks their rows as text, so no real
 * console is needed. Each test fills a numbered screen, picks a layout for a console size, sets
 * the mode and passes the same size to ComposeFrame. RowText then gives a frame row at full width,
 * while the cells carry the attributes that text can't show. The content holds a pointer to the
 * screen, so the screen has to outlive the composing.
 */
#include "console_frame.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::ComposeFrame;
using console::FrameContent;
using console::LayoutFor;
using console::RowText;
using console::WindowMode;

console::Screen Numbered() {
    console::Screen screen;
    for (int line = 0; line < console::kScreenLines; ++line) {
        // The number makes a row tell which screen line it came from, and the byte 0xE9 has to
        // come out as the wide character U+00E9.
        auto text = "line " + std::to_string(line) + " \xe9";  // é, byte 0xE9
        std::copy(text.begin(), text.end(), screen.rows[static_cast<std::size_t>(line)].begin());
    }
    return screen;
}

// Strips blanks at the end only, so a leading blank such as the title's still counts in a
// comparison; a row of blanks becomes empty.
std::wstring Trimmed(std::wstring text) {
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
}

TEST(ConsoleFrame, ATitleLineStandsAboveTheWindowAndTheHintInItOnceInactive) {
    auto screen = Numbered();
    FrameContent content;
    content.layout = LayoutFor(26, 80);
    content.screen = &screen;
    content.title = "C:\\senarai\\antri.exe";
    auto running = ComposeFrame(content, 26, 80);
    EXPECT_EQ(Trimmed(RowText(running, 0)), L" C:\\senarai\\antri.exe");
    EXPECT_EQ(running.cells[0].attributes, console::kRunningTitle);
    EXPECT_EQ(Trimmed(RowText(running, 1)), L"line 0 \u00e9");
    EXPECT_EQ(Trimmed(RowText(running, 25)), L"line 24 \u00e9");

    content.mode = WindowMode::inactive;
    content.title = "(Inactive C:\\senarai\\antri.exe)";
    auto inactive = ComposeFrame(content, 26, 80);
    auto top = RowText(inactive, 0);
    EXPECT_TRUE(top.starts_with(L" (Inactive C:\\senarai\\antri.exe)"));
    EXPECT_TRUE(top.ends_with(L" Esc: tutup jendela ")) << Trimmed(top).size();
    EXPECT_EQ(inactive.cells[0].attributes, console::kInactiveTitle);
}

// A console of fewer rows shows the part of the window in view, and an inactive one the hint
// on its last row, over the window.
TEST(ConsoleFrame, ASmallConsoleShowsThePartInViewWithTheHintBelow) {
    auto screen = Numbered();
    FrameContent content;
    content.layout = LayoutFor(10, 60);
    content.view = {15, 0};
    content.screen = &screen;
    content.mode = WindowMode::inactive;
    auto frame = ComposeFrame(content, 10, 60);
    EXPECT_EQ(Trimmed(RowText(frame, 0)), L"line 15 \u00e9");
    EXPECT_TRUE(RowText(frame, 9).starts_with(L"line 24 \u00e9"));
    EXPECT_TRUE(RowText(frame, 9).ends_with(L" Esc: tutup jendela "));
    EXPECT_EQ(frame.columns, 60);
}

TEST(ConsoleFrame, TheRowsBesideTheWindowStandRightOfIt) {
    auto screen = Numbered();
    FrameContent content;
    content.layout = LayoutFor(27, 113);
    content.screen = &screen;
    content.besideRows = {L"\u250c\u2500 Senarai", L"\u2502 theList"};
    auto frame = ComposeFrame(content, 27, 113);
    // Column 80 stays blank as a gap. From column 81 on, 32 of the 113 columns remain: 10
    // characters of text and 22 blanks of padding.
    EXPECT_EQ(RowText(frame, 0).substr(81), std::wstring(L"\u250c\u2500 Senarai").append(22, L' '));
    EXPECT_EQ(Trimmed(RowText(frame, 1).substr(80)), L" \u2502 theList");
    EXPECT_EQ(Trimmed(RowText(frame, 1).substr(0, 80)), L"line 0 \u00e9");
}

TEST(ConsoleFrame, TheReportStandsInABoxWithItsStopMarkAndOneButton) {
    auto screen = Numbered();
    std::string report = "Runtime error 106 at 0001:BFF8.";
    FrameContent content;
    content.layout = LayoutFor(25, 80);
    content.screen = &screen;
    content.mode = WindowMode::report;
    content.report = report;
    auto frame = ComposeFrame(content, 25, 80);
    // The 12 extra columns are 8 before the text (border, blanks and the X) and 4 after it. For
    // this report of 31 characters the width is 43 and the left edge (80 - 43) / 2 = 18, rounded
    // down.
    const int width = static_cast<int>(report.size()) + 12;
    const int left = (80 - width) / 2;
    EXPECT_EQ(RowText(frame, 9).substr(static_cast<std::size_t>(left), 10),
              L"\u250c\u2500 Error \u2500");
    auto line =
        RowText(frame, 11).substr(static_cast<std::size_t>(left), static_cast<std::size_t>(width));
    EXPECT_EQ(line, L"\u2502   X   Runtime error 106 at 0001:BFF8.   \u2502");
    // Cells lie row after row, so row 11, column 22 is cell 11 * 80 + 22 = 902, where the X
    // stands.
    EXPECT_EQ(frame.cells[static_cast<std::size_t>(11 * 80 + left + 4)].attributes,
              console::kStopMark);
    EXPECT_NE(RowText(frame, 13).find(L"  OK  "), std::wstring::npos);
    EXPECT_EQ(Trimmed(RowText(frame, 0)), L"line 0 \u00e9");  // the window goes on around it
}

}  // namespace
