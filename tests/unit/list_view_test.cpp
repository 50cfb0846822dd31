// The list view against the table of pictures: each program's whole main sequence runs in this
// process on a front end that draws the side picture, and the picture is read at every wait for
// a typed line and after the end.
#include "list_view.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "list_view_cases.hpp"
#include "list_watcher.hpp"
#include "scripted_front_end.hpp"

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
    explicit PicturingFrontEnd(std::deque<std::string> lines) : lines_(std::move(lines)) {}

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

  private:
    void TakePicture() {
        pictures.push_back(OneLine(source_->Picture(testing_support::kCaseBoxes)));
    }

    std::deque<std::string> lines_;
    std::deque<Key> keys_;
    const console::PictureSource* source_ = nullptr;
};

// Gives back the nodes a run left linked (midsplice and antri release none at their end), so
// that the leak checker sees only what the program itself lost.
void ReleaseLeftOver() {
    const auto& view = TheListView();
    for (auto* node = view.first; node != nullptr;) {
        auto* next = view.linked.at(node).next;
        std::free(const_cast<ListNode*>(node));
        node = next;
    }
}

// The front end that the next StartConsole takes.
std::unique_ptr<console::FrontEnd> nextFrontEnd;

std::vector<std::string> PicturesOfRun(const testing_support::ViewCase& viewCase) {
#define PROGRAM(name, function) {#name, function},
    static const std::map<std::string, std::function<int()>> mains = {PROGRAM_MAINS};
#undef PROGRAM
    std::deque<std::string> lines;
    for (const auto& step : viewCase.steps) {
        if (!step.atEnd) lines.push_back(step.typed);
    }
    auto frontEnd = std::make_unique<PicturingFrontEnd>(lines);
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

TEST(ListView, EveryStepOfEveryCaseShowsTheTabledPicture) {
    auto cases = testing_support::ViewCases();
    ASSERT_GE(cases.size(), 3u);
    for (const auto& viewCase : cases) {
        auto pictures = PicturesOfRun(viewCase);
        ASSERT_EQ(pictures.size(), viewCase.steps.size()) << viewCase.name;
        for (std::size_t step = 0; step < pictures.size(); ++step) {
            EXPECT_EQ(pictures[step], viewCase.steps[step].expected)
                << viewCase.name << ", step " << step + 1 << " ('" << viewCase.steps[step].typed
                << "')";
        }
    }
}

// A watcher of the test's own, so that the steps a program of the system never makes can be
// made with the real operations.
class TestWatcher final : public ListWatcher {
  public:
    void Allocated() override { NoteAllocated(view); }
    void Released(const ListNode* node) override { NoteReleased(view, node); }
    void Emptied(const List& list) override { NoteEmptied(view, list); }
    void Appended(const List& list, const ListNode* node) override {
        NoteAppended(view, list, node);
    }
    void Removed(const List& list, const ListNode* node) override { NoteRemoved(view, list, node); }
    void Inserted(const ListNode* node, const ListNode* after) override {
        NoteInserted(view, node, after);
    }
    ListView view;
};

ListNode* NewNode(std::int16_t value) {
    ListNode* node;
    AllocateNode(node);
    node->info = value;
    node->next = nullptr;
    return node;
}

// The list 1, 2, 3, watched by a watcher of the test's own.
class WatchedList : public ::testing::Test {
  protected:
    void SetUp() override {
        console::testing::StartScripted(script_);
        WatchLists(&watcher_);
        CreateEmpty(list_);
        for (std::int16_t value : {1, 2, 3}) AppendLast(list_, NewNode(value));
    }
    void TearDown() override { WatchLists(nullptr); }

    std::string Picture(std::size_t boxes) const {
        return OneLine(PictureOf(watcher_.view, boxes));
    }

    console::testing::Script script_;
    TestWatcher watcher_;
    List list_;
};

TEST_F(WatchedList, NodesTheHandleNoLongerReachesStayCountedUntilReleased) {
    List other;  // a second list is not the one watched
    AppendLast(other, NewNode(9));

    ListNode* removed = nullptr;
    RemoveLast(list_, removed);
    EXPECT_EQ(Picture(4), "theList 1 2 null | 3(dihapus) | 2 4 0 2");
    EXPECT_EQ(PictureOf(watcher_.view, 4).loose->mark, console::BoxMark::leaving);

    ReleaseNode(removed);
    ReleaseNode(First(other));
    auto* first = First(list_);
    auto* second = Next(first);
    CreateEmpty(list_);  // the two nodes are cut off, not released
    EXPECT_EQ(Picture(4), "theList null | - | 0 4 2 2");
    ReleaseNode(first);
    ReleaseNode(second);
    EXPECT_EQ(Picture(4), "theList null | - | 0 4 4 0");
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

TEST(ListView, AFrontEndThatDrawsNoPictureLeavesTheOperationsUnwatched) {
    console::testing::Script script;
    console::testing::StartScripted(script);
    EXPECT_EQ(theListWatcher, nullptr);
}

}  // namespace
