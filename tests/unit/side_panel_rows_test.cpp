// The rows of the list panel, made from a picture without a terminal: every row as wide as the
// panel, every box closed and its links in the head's arrow column, whatever the labels hold.
#include <curses.h>
#include <gtest/gtest.h>

#include "list_notes.hpp"
#include "list_picture.hpp"
#include "list_view_cases.hpp"
#include "panel_reading.hpp"
#include "scripted_front_end.hpp"
#include "terminal_side_panel.hpp"

namespace console {
namespace {

// The picture of notes and memory as the list offers it to a front end.
class NotesPicture final : public PictureSource {
  public:
    explicit NotesPicture(const ListNotes& notes) : notes_(notes) {}
    void Begin(bool) override {}
    std::uint64_t Version() const override { return 0; }
    ChainPicture Picture(std::size_t boxes) const override { return PictureOf(notes_, boxes); }

  private:
    const ListNotes& notes_;
};

ChainPicture WidestPicture() {
    ChainPicture picture;
    picture.title = "Senarai";
    PictureChain chain;
    chain.head = "theList";
    chain.hiddenBefore = 1996;
    chain.boxes = {{"-32768", "titik sisip", BoxMark::anchor},
                   {"32767", "disisipkan", BoxMark::added},
                   {"0", "", BoxMark::plain}};
    chain.hiddenAfter = 12345;
    chain.end = "null";
    picture.chains = {chain};
    picture.hiddenCaption = "simpul lagi";
    picture.loose = {PictureBox{"-1", "dilepas", BoxMark::gone}};
    picture.figures = {{"simpul di senarai", 1000000}, {"tak terjangkau", 0}};
    return picture;
}

TEST(SidePanelRows, EveryRowFillsThePanelAndEveryBoxIsClosedAndLinked) {
    constexpr int kRows = 27;
    auto picture = WidestPicture();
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

// A front end keeps its rows from one drawing to the next: rows written over a taller panel's,
// full of boxes, notes and figures, are the sparse picture's alone, as many as its panel has.
TEST(SidePanelRows, RowsWrittenOverEarlierOnesKeepNothingOfThem) {
    ChainPicture sparse;
    sparse.title = "Senarai";
    sparse.chains = {PictureChain{"theList", 0, {}, 0, Bound::exact, "null"}};
    sparse.figures = {{"simpul di senarai", 0}};
    std::vector<PanelRow> kept;
    WriteSidePanelRows(WidestPicture(), 30, kept);
    for (int rows : {30, 22}) {
        WriteSidePanelRows(sparse, rows, kept);
        std::vector<std::wstring> written;
        for (const auto& row : kept) written.emplace_back(row.begin(), row.end());
        EXPECT_EQ(written, SidePanelRows(sparse, rows)) << rows << " rows";
        EXPECT_EQ(written[3], L"│                              │") << rows << " rows";
    }
}

// The panel's rows as a pane shows them, UTF-8, the panel in its columns.
std::vector<std::string> PaneLines(const std::vector<std::wstring>& rows) {
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        std::string line(testing_support::kPanelLeft, ' ');
        line += testing_support::Encoded(std::u32string(row.begin(), row.end()));
        lines.push_back(line);
    }
    return lines;
}

// Gives back every node of the lists.
void ReleaseLists(std::initializer_list<List*> lists) {
    for (auto* list : lists) {
        while (auto* node = list->first) {
            list->first = node->next;
            ReleaseNode(node);
        }
    }
}

ListNode* NewNode(std::int16_t value) {
    ListNode* node;
    AllocateNode(node);
    node->info = value;
    node->next = nullptr;
    return node;
}

// Three lists, the last step's box in the second one or a node just taken off the first, and
// unreachable nodes: on every panel from the smallest to a tall one, the list's picture in the
// room the panel gives reads back from the drawn rows whole, every chain to its end, every loose
// box and every figure in its place.
TEST(SidePanelRows, ThePictureInTheRoomThePanelGivesFitsItsRows) {
    testing::Script script;
    testing::StartScripted(script);
    ListNotes notes;
    theListNotes = &notes;
    List first, second, third;
    for (std::int16_t value = 1; value <= 12; ++value) AppendLast(first, NewNode(value));
    for (std::int16_t value = 21; value <= 26; ++value) AppendLast(second, NewNode(value));
    for (std::int16_t value = 31; value <= 32; ++value) AppendLast(third, NewNode(value));
    third.first->next->next = third.first;
    std::vector<ListNode*> lost{NewNode(41), NewNode(42), NewNode(43)};
    auto fits = [&](const char* what) {
        for (int rows = kSidePanelMinRows; rows <= 60; ++rows) {
            auto picture = SidePanelPicture(NotesPicture(notes), rows);
            ASSERT_EQ(picture.figures.size(), 4u);
            EXPECT_EQ(testing_support::PanelOneLine(PaneLines(SidePanelRows(picture, rows))),
                      testing_support::OneLine(picture))
                << what << ", " << rows << " rows";
        }
    };
    InsertAfter(NewNode(99), second.first->next->next);
    fits("a node inserted into the second list");
    ListNode* removed = nullptr;
    RemoveLast(first, removed);
    fits("a node taken off the first list");

    third.first->next->next = nullptr;
    theListNotes = nullptr;
    ReleaseLists({&first, &second, &third});
    for (auto* node : lost) ReleaseNode(node);
    ReleaseNode(removed);
    ResetNotes(notes);
}

// Three short lists on a terminal of 30 rows: every node of each is drawn, the one just appended
// among them, since the panel has rows for them all; on 20 rows, the newest first.
TEST(SidePanelRows, EveryNodeThatTheRowsHoldIsDrawn) {
    testing::Script script;
    testing::StartScripted(script);
    ListNotes notes;
    theListNotes = &notes;
    List a, b, c;
    AppendLast(a, NewNode(4));
    AppendLast(b, NewNode(2));
    AppendLast(c, NewNode(1));
    AppendLast(c, NewNode(3));
    auto picture = SidePanelPicture(NotesPicture(notes), 30);
    EXPECT_EQ(testing_support::OneLine(picture),
              "theList 4 null senarai2 2 null senarai3 1 3(baru) null | - | 4 4 0 0");
    EXPECT_EQ(testing_support::PanelOneLine(PaneLines(SidePanelRows(picture, 30))),
              testing_support::OneLine(picture));
    auto small = testing_support::OneLine(SidePanelPicture(NotesPicture(notes), 20));
    EXPECT_NE(small.find("3(baru)"), std::string::npos) << small;
    theListNotes = nullptr;
    ReleaseLists({&a, &b, &c});
    ResetNotes(notes);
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
