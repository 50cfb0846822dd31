// The rows of the list panel, made from a picture without a terminal: every row as wide as the
// panel, every box closed and its links in the head's arrow column, whatever the labels hold.
#include <curses.h>
#include <gtest/gtest.h>

#include "terminal_side_panel.hpp"

namespace console {
namespace {

ChainPicture WidestPicture() {
    ChainPicture picture;
    picture.title = "Senarai";
    picture.head = "theList";
    picture.hiddenBefore = 1996;
    picture.boxes = {{"-32768", "titik sisip", BoxMark::anchor},
                     {"32767", "disisipkan", BoxMark::added},
                     {"0", "", BoxMark::plain}};
    picture.hiddenAfter = 12345;
    picture.hiddenCaption = "simpul lagi";
    picture.end = "null";
    picture.loose = PictureBox{"-1", "dilepas", BoxMark::gone};
    picture.figures = {{"simpul di senarai", 1000000}, {"tak terjangkau", 0}};
    return picture;
}

TEST(SidePanelRows, EveryRowFillsThePanelAndEveryBoxIsClosedAndLinked) {
    constexpr int kRows = 27;
    auto picture = WidestPicture();
    EXPECT_GE(SidePanelBoxes(kRows, picture.figures.size()), picture.boxes.size());
    auto rows = SidePanelRows(picture, kRows);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows));
    for (const auto& row : rows) EXPECT_EQ(row.size(), static_cast<std::size_t>(kSidePanelWidth));
    EXPECT_EQ(rows.front().substr(0, 12), L"┌─ Senarai ─");
    EXPECT_EQ(rows.back().substr(0, 18), L"└─ F2: sembunyikan");
    // Inside the border: the head, the count before, three boxes, the count after, the end.
    EXPECT_EQ(rows[1].substr(1, 10), L"  theList ");
    EXPECT_EQ(rows[2].substr(1, 21), L"   ┊ 1996 simpul lagi");
    const std::wstring boxes[] = {L" ┌─▼──────┐",
                                  L" │ -32768 │  ◄ titik sisip",
                                  L" └─┬──────┘",
                                  L" ┌─▼──────┐",
                                  L" │  32767 │  ◄ disisipkan",
                                  L" └─┬──────┘",
                                  L" ┌─▼──────┐",
                                  L" │      0 │",
                                  L" └─┬──────┘"};
    for (std::size_t line = 0; line < std::size(boxes); ++line)
        EXPECT_EQ(rows[3 + line].substr(1, boxes[line].size()), boxes[line]) << line;
    EXPECT_EQ(rows[12].substr(1, 22), L"   ┊ 12345 simpul lagi");
    EXPECT_EQ(rows[13].substr(1, 9), L"   ▼ null");
    // The box taken off stands apart, dashed once released.
    EXPECT_EQ(rows[15].substr(1, 11), L" ┌╌╌╌╌╌╌╌╌┐");
    EXPECT_EQ(rows[16].substr(1, 22), L" ╎     -1 ╎  ◄ dilepas");
    EXPECT_EQ(rows[24].substr(1, 29), L"  simpul di senarai : 1000000");
    EXPECT_EQ(rows[25].substr(1, 23), L"  tak terjangkau    : 0");
}

TEST(SidePanelRows, FTwoIsThePanelKeyAndOnlyAPanelWithAPictureToggles) {
    EXPECT_TRUE(IsSidePanelKey(true, static_cast<std::uint32_t>(KEY_F(2))));
    EXPECT_FALSE(IsSidePanelKey(false, static_cast<std::uint32_t>(KEY_F(2))));
    EXPECT_FALSE(IsSidePanelKey(true, static_cast<std::uint32_t>(KEY_F(3))));
    SidePanel panel;
    EXPECT_FALSE(ToggleSidePanel(panel));
}

}  // namespace
}  // namespace console
