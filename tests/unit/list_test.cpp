/*
 * The tests run the list operations on a scripted console and check the outcome in the nodes'
 * links or in the lines on the screen. The fixture starts the console on its script before each
 * test, and a test that needs typed input puts keys into that script before calling EnterList.
 * Nodes still linked to the fixture's list are released after the test, so a test releases only
 * the node it has taken out.
 */
#include <gtest/gtest.h>

#include <vector>

#include <senarai/list.hpp>
#include "program_texts.hpp"
#include "scripted_front_end.hpp"

namespace {

using console::testing::ScreenLine;
using console::testing::Script;
using console::testing::StartScripted;
using console::testing::Typed;
using namespace testing_support::texts;

// Follows the links until null, so the chain must not lead back into itself.
std::vector<int> Values(List list) {
    std::vector<int> values;
    for (auto* node = First(list); node != nullptr; node = Next(node)) values.push_back(Info(node));
    return values;
}

ListNode* MakeNode(std::int16_t value) {
    ListNode* node;
    AllocateNode(node);
    node->info = value;
    // A null link lets the node stand as the end of a chain until an operation links it further.
    node->next = nullptr;
    return node;
}

class ListTest : public ::testing::Test {
  protected:
    void SetUp() override { StartScripted(script_); }
    void TearDown() override {
        while (!IsEmpty(list_)) {
            auto* node = First(list_);
            // The list moves on before the node is released, since the link cannot be read from it
            // afterwards.
            list_.first = Next(node);
            ReleaseNode(node);
        }
    }

    void Fill(std::initializer_list<std::int16_t> values) {
        for (auto value : values) AppendLast(list_, MakeNode(value));
    }

    Script script_;
    List list_;
};

TEST_F(ListTest, AppendLastKeepsTheOrderAndCountNodesCountsEveryNode) {
    EXPECT_TRUE(IsEmpty(list_));
    EXPECT_EQ(CountNodes(list_), 0u);
    Fill({3, -1, 3, 0});
    EXPECT_EQ(Values(list_), (std::vector<int>{3, -1, 3, 0}));
    EXPECT_EQ(CountNodes(list_), 4u);
    EXPECT_FALSE(IsEmpty(list_));
}

TEST_F(ListTest, RemoveLastWritesItsHeadingAndHandsBackTheTail) {
    Fill({1, 2, 3});
    // Kept from before the removal, to check that this very node has become the end of the chain.
    auto* second = Next(First(list_));
    ListNode* removed = nullptr;
    RemoveLast(list_, removed);
    EXPECT_EQ(ScreenLine(0), kRemovingTail);
    EXPECT_EQ(console::TheConsole().screen.line, 1);
    EXPECT_EQ(Info(removed), 3);
    EXPECT_EQ(Next(removed), nullptr);
    EXPECT_EQ(Next(second), nullptr);
    EXPECT_EQ(Values(list_), (std::vector<int>{1, 2}));
    ReleaseNode(removed);
}

TEST_F(ListTest, RemoveLastOfTheOnlyNodeEmptiesTheList) {
    Fill({7});
    ListNode* removed = nullptr;
    RemoveLast(list_, removed);
    EXPECT_EQ(Info(removed), 7);
    EXPECT_TRUE(IsEmpty(list_));
    EXPECT_EQ(CountNodes(list_), 0u);
    ReleaseNode(removed);
}

TEST_F(ListTest, InsertAfterLinksDirectlyBehindTheGivenNode) {
    Fill({10, 30});
    InsertAfter(MakeNode(20), First(list_));
    EXPECT_EQ(Values(list_), (std::vector<int>{10, 20, 30}));
    auto* last = Next(Next(First(list_)));
    auto* newLast = MakeNode(40);
    // Behind the last node the new one takes over the null link and becomes the end.
    InsertAfter(newLast, last);
    EXPECT_EQ(Next(newLast), nullptr);
    EXPECT_EQ(Values(list_), (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(ListTest, EnterListBuildsFromTypedValuesUpToTheSixteenBitSentinel) {
    // Values are cut to 16 bits before they are compared with the sentinel 9999: 40000 - 65536
    // gives -25536, which is stored, and 75535 - 65536 gives 9999, which ends the entry. The 8
    // behind it is never read.
    script_.waitKeys = Typed("5\n0\n-12\n5\n40000\n75535\n8\n");
    EnterList(list_);
    EXPECT_EQ(Values(list_), (std::vector<int>{5, 0, -12, 5, -25536}));
    EXPECT_EQ(ScreenLine(0), kEnterListBanner[0]);
    EXPECT_EQ(ScreenLine(1), kEnterListBanner[1]);
    EXPECT_EQ(ScreenLine(2), Shown(kEnterListBanner[2]));
    EXPECT_EQ(ScreenLine(3), kEntryPrompt + "5");
    EXPECT_EQ(ScreenLine(8), kEntryPrompt + "75535");
    EXPECT_EQ(ScreenLine(9), "");
    EXPECT_EQ(console::TheConsole().screen.line, 9);
}

TEST_F(ListTest, EnterListAgainHoldsOnlyTheNewValues) {
    Fill({1, 2, 3});
    script_.waitKeys = Typed("9\n9999\n");
    EnterList(list_);
    EXPECT_EQ(Values(list_), (std::vector<int>{9}));
    // The sentinel as the first value leaves an empty list, not the 9 from the run before.
    script_.waitKeys = Typed("9999\n");
    EnterList(list_);
    EXPECT_TRUE(IsEmpty(list_));
}

TEST_F(ListTest, PrintListNumbersEveryNodeInMinimumWidths) {
    // Positions are padded to two places and values to three; 12345 is wider and is printed whole.
    Fill({5, -12, 300, 12345});
    PrintList(list_);
    EXPECT_EQ(ScreenLine(0), "");
    EXPECT_EQ(ScreenLine(1), kListHeading);
    EXPECT_EQ(ScreenLine(2), "data -  1 :   5");
    EXPECT_EQ(ScreenLine(3), "data -  2 : -12");
    EXPECT_EQ(ScreenLine(4), "data -  3 : 300");
    EXPECT_EQ(ScreenLine(5), "data -  4 : 12345");
    EXPECT_EQ(console::TheConsole().screen.line, 6);
}

TEST_F(ListTest, PrintListOfAnEmptyListSaysSo) {
    PrintList(list_);
    EXPECT_EQ(ScreenLine(1), kListHeading);
    EXPECT_EQ(ScreenLine(2), kEmptyList);
    EXPECT_EQ(console::TheConsole().screen.line, 3);
}

TEST_F(ListTest, PositionsFromAHundredOnTakeThreeDigits) {
    for (int i = 0; i < 120; ++i) AppendLast(list_, MakeNode(-100));
    PrintList(list_);
    // The screen keeps its last 25 lines: the final line written is position 120.
    EXPECT_EQ(ScreenLine(23), "data - 120 : -100");
    EXPECT_EQ(ScreenLine(14), "data - 111 : -100");
}

TEST_F(ListTest, PrintLengthWritesTheCountAsALine) {
    Fill({4, 4});
    PrintLength(list_);
    EXPECT_EQ(ScreenLine(0), kCountLabel + "2");
    EXPECT_EQ(console::TheConsole().screen.line, 1);
}

}  // namespace
