// The report's box over windows of every size: it holds the report's lines, wrapped to the
// window's width, and never reaches past the window's columns or the grid's rows.
#include "report_box.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::LayoutFor;
using console::ReportBoxFor;

const std::string kReport =
    "Antrian penuh: 3 data sudah ada\nRuntime error 217 at 0001:3F2A.\n"
    "Tempat: antrian_ekor.cpp:27, fungsi Tambah\n"
    "Sebab: pengecualian std::out_of_range tidak ditangkap";

// Every word of the report, in order, across the box's lines.
std::string Words(const std::vector<std::string_view>& lines) {
    std::string words;
    for (auto line : lines) {
        if (!words.empty()) words += ' ';
        words.append(line.data(), line.size());
    }
    return words;
}

std::string OneLine(std::string text) {
    for (auto& c : text)
        if (c == '\n') c = ' ';
    return text;
}

TEST(ReportBox, OnAWholeWindowEveryLineStandsAsItIsBesideTheStopMark) {
    auto layout = LayoutFor(30, 120);
    auto box = ReportBoxFor(layout, kReport);
    ASSERT_EQ(box.lines.size(), 4u);
    EXPECT_EQ(box.lines[1], "Runtime error 217 at 0001:3F2A.");
    EXPECT_EQ(box.lines[3], "Sebab: pengecualian std::out_of_range tidak ditangkap");
    EXPECT_GE(box.markColumn, box.left + 1);
    EXPECT_EQ(box.height, 10);  // grown to the four lines
    EXPECT_LE(box.left + box.width, 80) << "wider than the window";
}

TEST(ReportBox, ALongLineWrapsAtABlankWithinTheWindow) {
    const auto report =
        std::string(50, 'x') + " " + std::string(40, 'y') + "\nRuntime error 217 at 0001:0040.";
    auto box = ReportBoxFor(LayoutFor(30, 120), report);
    ASSERT_EQ(box.lines.size(), 3u);
    EXPECT_EQ(box.lines[0], std::string(50, 'x'));
    EXPECT_EQ(box.lines[1], std::string(40, 'y'));
}

// On every grid, down to a phone's terminal, the box stays on it and keeps the report line;
// where there is room, every word.
TEST(ReportBox, OnEverySizeTheBoxStaysOnTheGridAndKeepsTheReport) {
    const struct {
        int rows, columns;
        bool everyWord;
    } sizes[] = {{26, 80, true}, {25, 80, true}, {12, 40, true}, {14, 30, true},
                 {6, 30, false}, {5, 20, false}, {30, 120, true}};
    for (const auto& size : sizes) {
        auto layout = LayoutFor(size.rows, size.columns);
        auto box = ReportBoxFor(layout, kReport);
        SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.left + box.width, std::min(size.columns, 80));
        EXPECT_LE(box.top + box.height, size.rows);
        for (auto line : box.lines) {
            EXPECT_LE(box.textColumn + static_cast<int>(line.size()), box.left + box.width - 1)
                << line;
        }
        EXPECT_LT(box.buttonRow, box.top + box.height - 1);
        EXPECT_GT(box.buttonRow, box.textRow + static_cast<int>(box.lines.size()) - 1);
        EXPECT_NE(Words(box.lines).find("Runtime error 217"), std::string::npos);
        if (size.everyWord) {
            EXPECT_EQ(Words(box.lines), OneLine(kReport));
        }
    }
}

}  // namespace
