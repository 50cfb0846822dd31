// The picture of the lists against the tables of pictures: each program's whole main sequence,
// and each student's program, runs in this process on a front end that draws the side picture,
// and the picture is read at every wait for a typed line and after the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <senarai/console.hpp>
#include "list_notes.hpp"
#include "list_picture.hpp"
#include "list_view_cases.hpp"
#include "live_nodes.hpp"
#include "memory_walk.hpp"
#include "scripted_front_end.hpp"
#include "side_panel_rows.hpp"

// This test's console takes its front end and title from here, in place of the process's own
// standard streams and executable.
namespace console {
std::unique_ptr<FrontEnd> ChooseFrontEnd();
std::string ExecutableTitle() {
    return "/usr/bin/program";
}
}  // namespace console

// The programs' main sequences, each compiled under a name of its own: PROGRAM_MAINS, which the
// build makes from the programs' list, holds PROGRAM(name, function) for each.
#define PROGRAM(name, function) int function();
PROGRAM_MAINS
#undef PROGRAM

namespace {

using console::ChainPicture;
using console::Key;
using console::KeyKind;
using testing_support::OneLine;

// Types the lines one by one, and takes the picture whenever the program waits for a new line.
class PicturingFrontEnd final : public console::FrontEnd {
  public:
    bool EndsTheProcess() const override { return false; }
    PicturingFrontEnd(std::deque<std::string> lines, int rows)
        : lines_(std::move(lines)), rows_(rows) {}

    bool DrawsSidePicture(const console::PictureSource& source) override {
        source_ = &source;
        return true;
    }
    void ShowWindow(std::string_view) override {}
    void Changed(const console::Screen&, const console::PutEffect&) override {}
    void ScreenCleared(const console::Screen&) override {}
    void Present(const console::Screen&, console::Moment) override {}

    Key WaitKey() override {
        if (keys_.empty()) {
            TakePicture();
            if (lines_.empty()) return {KeyKind::endOfInput};
            keys_ = console::testing::Typed(lines_.front() + "\n");
            lines_.pop_front();
        }
        auto key = keys_.front();
        keys_.pop_front();
        return key;
    }
    Key PollKey() override { return {KeyKind::none}; }

    void EndInactive(std::string_view title, const console::Screen&, int exitCode) override {
        TakePicture();
        throw console::testing::ConsoleEnded{console::testing::EndKind::inactive, exitCode,
                                             std::string(title)};
    }
    void EndWithReport(std::string_view report, int exitCode) override {
        throw console::testing::ConsoleEnded{console::testing::EndKind::report, exitCode,
                                             std::string(report)};
    }
    void EndAtOnce(int exitCode) override {
        throw console::testing::ConsoleEnded{console::testing::EndKind::atOnce, exitCode, ""};
    }

    std::vector<std::string> pictures;  // one line each
    const console::PictureSource* Source() const { return source_; }

  private:
    // As a panel of that many rows draws it.
    void TakePicture() { pictures.push_back(OneLine(console::SidePanelPicture(*source_, rows_))); }

    std::deque<std::string> lines_;
    int rows_;
    std::deque<Key> keys_;
    const console::PictureSource* source_ = nullptr;
};

// Gives back the nodes a run left (midsplice and antri release none at their end, a leak leaves
// one behind), so that the leak checker sees only what the program itself lost.
void ReleaseLeftOver() {
    std::vector<ListNode*> live;
    ForEachAddress(theLiveNodes, [&live](const void* node) {
        live.push_back(static_cast<ListNode*>(const_cast<void*>(node)));
    });
    for (auto* node : live) ReleaseNode(node);
}

// The front end that the next StartConsole takes.
std::unique_ptr<console::FrontEnd> nextFrontEnd;

std::vector<std::string> PicturesOfRun(const testing_support::ViewCase& viewCase, int rows) {
#define PROGRAM(name, function) {#name, function},
    static const std::map<std::string, std::function<int()>> mains = {PROGRAM_MAINS};
#undef PROGRAM
    std::deque<std::string> lines;
    for (const auto& step : viewCase.steps) {
        if (!step.atEnd) lines.push_back(step.typed);
    }
    auto frontEnd = std::make_unique<PicturingFrontEnd>(lines, rows);
    auto& pictures = frontEnd->pictures;
    nextFrontEnd = std::move(frontEnd);
    try {
        mains.at(viewCase.program)();
    } catch (const console::testing::ConsoleEnded& ended) {
        EXPECT_EQ(ended.kind, console::testing::EndKind::inactive) << viewCase.name;
        EXPECT_EQ(ended.exitCode, 0) << viewCase.name;
    }
    auto taken = pictures;
    ReleaseLeftOver();
    static console::testing::Script idle;  // a console that draws no picture: none is watched
    console::testing::StartScripted(idle);
    return taken;
}

}  // namespace

std::unique_ptr<console::FrontEnd> console::ChooseFrontEnd() {
    return std::move(nextFrontEnd);
}

namespace {

void ExpectTabledPictures(const std::vector<testing_support::ViewCase>& cases, int rows) {
    for (const auto& viewCase : cases) {
        auto pictures = PicturesOfRun(viewCase, rows);
        ASSERT_EQ(pictures.size(), viewCase.steps.size()) << viewCase.name;
        for (std::size_t step = 0; step < pictures.size(); ++step) {
            EXPECT_EQ(pictures[step], viewCase.steps[step].expected)
                << viewCase.name << ", step " << step + 1 << " ('" << viewCase.steps[step].typed
                << "')";
        }
    }
}

TEST(ListView, EveryStepOfEveryCaseShowsTheTabledPicture) {
    auto cases = testing_support::ViewCases();
    ASSERT_GE(cases.size(), 3u);
    ExpectTabledPictures(cases, testing_support::kCaseRows);
}

// The students' programs move links and values themselves: the picture is what memory holds.
TEST(ListView, EveryStepOfEveryStudentsProgramShowsTheTabledPicture) {
    auto cases = testing_support::StudentViewCases();
    ASSERT_GE(cases.size(), 7u);
    ExpectTabledPictures(cases, testing_support::kStudentCaseRows);
}

ListNode* NewNode(std::int16_t value) {
    ListNode* node;
    AllocateNode(node);
    node->info = value;
    node->next = nullptr;
    return node;
}

// The list 1, 2, 3, noted by notes of the test's own, so that the steps a program of the system
// never makes can be made with the real operations.
class WatchedList : public ::testing::Test {
  protected:
    void SetUp() override {
        console::testing::StartScripted(script_);
        theListNotes = &notes_;
        CreateEmpty(list_);
        for (std::int16_t value : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}})
            AppendLast(list_, NewNode(value));
    }
    void TearDown() override {
        theListNotes = nullptr;
        ResetNotes(notes_);
        ReleaseLeftOver();
    }

    std::string Picture(std::size_t boxes) const { return OneLine(PictureOf(notes_, boxes)); }

    console::testing::Script script_;
    ListNotes notes_;
    List list_;
};

TEST_F(WatchedList, NodesTheHandleNoLongerReachesStayCountedUntilReleased) {
    List other;  // a second list, drawn as a chain of its own
    AppendLast(other, NewNode(9));

    ListNode* removed = nullptr;
    RemoveLast(list_, removed);
    EXPECT_EQ(Picture(4), "theList 1 2 null senarai2 9 null | 3(dihapus) | 3 4 0 1");
    EXPECT_EQ(PictureOf(notes_, 4).loose.at(0).mark, console::BoxMark::leaving);

    ReleaseNode(removed);
    ReleaseNode(First(other));  // `other` still links it: a link to a released node
    auto* first = First(list_);
    auto* second = Next(first);
    CreateEmpty(list_);  // the two nodes are cut off, not released
    EXPECT_EQ(Picture(4),
              "theList null senarai2 tautan rusak → simpul dilepas | 2(tak terjangkau) "
              "1(tak terjangkau) | 0 4 2 2");
    ReleaseNode(first);
    ReleaseNode(second);
    EXPECT_EQ(Picture(4), "theList null senarai2 tautan rusak → simpul dilepas | - | 0 4 4 0");
}

TEST_F(WatchedList, UnreachableNodesAllocatedLongAgoAreNamedAllTheSame) {
    // Cut off first, then so many nodes linked that the cut-off ones are no longer among the
    // allocations the notes keep.
    List cut;
    for (std::int16_t value : {std::int16_t{41}, std::int16_t{42}}) AppendLast(cut, NewNode(value));
    CreateEmpty(cut);
    for (int count = 0; count < 100; ++count) AppendLast(list_, NewNode(5));
    auto unreachable = WalkMemory(notes_).unreachable;
    std::set<std::int16_t> values;
    for (const auto* node : unreachable) values.insert(node->info);
    EXPECT_EQ(values, (std::set<std::int16_t>{41, 42}));
}

TEST_F(WatchedList, APictureWithRoomForOneBoxShowsTheLastChange) {
    InsertAfter(NewNode(7), First(list_));
    EXPECT_EQ(Picture(1), "theList +1 7(disisipkan) +2 null | - | 4 4 0 0");
    EXPECT_EQ(Picture(0), "theList +4 null | - | 4 4 0 0");
    while (auto* node = First(list_)) {
        list_.first = Next(node);
        ReleaseNode(node);
    }
    EXPECT_EQ(Picture(1), "theList null | - | 0 4 4 0");
}

TEST_F(WatchedList, AWalkCutShortShowsItsCountsAsBounds) {
    for (std::int16_t value = 4; value <= 10; ++value) AppendLast(list_, NewNode(value));
    EXPECT_EQ(OneLine(PictureOf(notes_, WalkMemory(notes_, 6), 4)),
              "theList 1 2 3 4 +≥2 belum ditelusuri | - | ≥6 10 0 ≤4");
}

TEST_F(WatchedList, AChainThatComesBackToOneOfItsNodesEndsThere) {
    auto* last = Next(Next(First(list_)));
    last->next = last;
    EXPECT_EQ(Picture(4), "theList 1 2 3(baru) kembali ke simpul 3 | - | 3 3 0 0");
    last->next = First(list_);
    EXPECT_EQ(Picture(4), "theList 1 2 3(baru) kembali ke simpul 1 | - | 3 3 0 0");
    last->next = nullptr;
}

TEST_F(WatchedList, NodesThatTwoHandlesShareAreDrawnInBothAndCountedOnce) {
    List tail;
    tail.first = Next(First(list_));
    EXPECT_TRUE(!IsEmpty(tail));
    EXPECT_EQ(Picture(7), "theList 1 2 3(baru) null senarai2 2 3(baru) null | - | 3 3 0 0");
}

TEST_F(WatchedList, AHandleWhoseStorageHasGoneIsReadWithoutAFault) {
    auto* gone = new List;
    AppendLast(*gone, NewNode(9));
    delete gone;
    auto picture = PictureOf(notes_, 4);
    ASSERT_EQ(picture.chains.size(), 2u);
    EXPECT_EQ(picture.chains[1].head, "senarai2");
    // Whatever the storage holds now, each live node is counted once, reached or not.
    EXPECT_EQ(picture.figures.at(0).value + picture.figures.at(3).value, 4);
}

TEST_F(WatchedList, AHandleCanBeNamedInPrintableCharacters) {
    NameList(list_, "t\xc3\xbcmpukan yang sangat panjang sekali");
    EXPECT_EQ(PictureOf(notes_, 4).chains.at(0).head, "t??mpukan yang sangat pa");
}

// A front end that draws the picture asks for the version: it changes when the program stops
// after changing memory itself, and not when memory stayed as it was.
TEST(ListView, TheVersionChangesWithMemoryAtTheProgramsStops) {
    auto drawing = std::make_unique<PicturingFrontEnd>(std::deque<std::string>{}, 4);
    const auto& frontEnd = *drawing;
    nextFrontEnd = std::move(drawing);
    StartConsole();
    List list;
    ListNode* node;
    AllocateNode(node);
    node->info = 1;
    node->next = nullptr;
    AppendLast(list, node);
    const auto& source = *frontEnd.Source();
    auto before = source.Version();
    EXPECT_EQ(source.Version(), before);
    console::SidePictureProgramStopped();
    EXPECT_EQ(source.Version(), before) << "nothing changed";
    node->info = 2;  // by the program itself: nobody is told
    console::SidePictureProgramStopped();
    auto changed = source.Version();
    EXPECT_NE(changed, before);
    EXPECT_EQ(OneLine(source.Picture(4)), "theList 2(baru) null | - | 1 1 0 0");
    EXPECT_FALSE(IsEmpty(list));  // an operation that changes nothing
    EXPECT_EQ(source.Version(), changed);
    list.first = nullptr;
    ReleaseNode(node);
    EXPECT_NE(source.Version(), changed);
    static console::testing::Script idle;
    console::testing::StartScripted(idle);
}

TEST(ListView, AFrontEndThatDrawsNoPictureLeavesTheOperationsUnwatched) {
    console::testing::Script script;
    console::testing::StartScripted(script);
    EXPECT_EQ(theListNotes, nullptr);
}

}  // namespace
