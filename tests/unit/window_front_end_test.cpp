// The window policy that the terminal and the Windows console window share, against a scripted
// device whose clock the test moves: when a presentation draws, where the view stands, what the
// end steps take for an answer and what they leave behind.
#include "window_front_end.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

double nowMs = 0;
double TestClock() {
    return nowMs;
}

struct Ended {
    int exitCode;
    bool leftScreen;
    std::string report;
};

// One drawing as the device was given it.
struct Drawn {
    WindowMode mode;
    View view;
    bool caret;
    bool rowsOnly;
    bool panelWanted;
    std::string title;
    bool afresh;
};

class ScriptedDevice final : public WindowFrontEnd {
  public:
    ScriptedDevice() : WindowFrontEnd(TestClock) {}

    GridSize size{25, 80};
    std::deque<WindowInput> inputs;  // read in turn by every reading; then nothing
    std::vector<Drawn> drawn;
    std::vector<Reading> readings;
    int putOff = 0;

    using WindowFrontEnd::DrawWhatWasPutOff;

  protected:
    GridSize DeviceSize() override { return size; }
    void DrawWindow(const WindowPicture& window) override { Note(window, false); }
    bool DrawRowsOnly(const WindowPicture& window) override {
        Note(window, true);
        return true;
    }
    WindowInput ReadInput(int, Reading reading) override {
        readings.push_back(reading);
        if (inputs.empty()) {
            // An end step with nothing left to read ends as a device that went away.
            return reading == Reading::answer ? WindowInput::Kind::gone : WindowInput{};
        }
        auto input = inputs.front();
        inputs.pop_front();
        return input;
    }
    void Bell() override {}
    void PutOff() override { ++putOff; }
    [[noreturn]] void Finish(int exitCode, const Screen* lastScreen,
                             std::string_view report) override {
        throw Ended{exitCode, lastScreen != nullptr, std::string(report)};
    }

  private:
    void Note(const WindowPicture& window, bool rowsOnly) {
        drawn.push_back({window.mode, window.view, window.caret, rowsOnly, window.panelWanted,
                         std::string(window.title), window.afresh});
    }
};

class WindowFrontEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nowMs = 1000;
        device_.ShowWindow("/usr/bin/antri");
        device_.drawn.clear();
    }

    // A presentation after an output operation with the cursor at `line`, `column`.
    void Output(int line, int column) {
        screen_.line = line;
        screen_.column = column;
        device_.Present(screen_, Moment::afterOutput);
    }

    template <typename End>
    Ended EndsWith(End end) {
        try {
            end();
        } catch (const Ended& ended) {
            return ended;
        }
        ADD_FAILURE() << "the end step returned";
        return {};
    }

    Screen screen_;
    ScriptedDevice device_;
};

TEST_F(WindowFrontEndTest, OutputIsDrawnOnceAFrameAndAClearOrAWaitAtOnce) {
    // The clock is read every 16 presentations: the 16th after a frame draws.
    for (int operation = 0; operation < 15; ++operation) Output(0, operation);
    nowMs += 17;
    Output(0, 15);
    ASSERT_EQ(device_.drawn.size(), 1u);
    EXPECT_EQ(device_.putOff, 15);
    EXPECT_EQ(device_.OperationsBeforeNextPresent(), 1) << "the first after a drawing";

    Output(0, 16);
    EXPECT_EQ(device_.OperationsBeforeNextPresent(), kOperationsPerQuietPresent)
        << "a presentation put off, the whole window in view";
    device_.ScreenCleared(screen_);
    Output(0, 0);
    EXPECT_EQ(device_.drawn.size(), 2u) << "a clear is drawn at once";

    // A key typed ahead is taken before the wait draws; the next wait draws.
    screen_.column = 5;
    device_.Present(screen_, Moment::beforeWait);
    device_.inputs.push_back(Key{KeyKind::character, '7'});
    EXPECT_EQ(device_.WaitKey().byte, '7');
    EXPECT_EQ(device_.drawn.size(), 2u);
    device_.inputs = {WindowInput{}, Key{KeyKind::enter}};
    device_.Present(screen_, Moment::beforeWait);
    EXPECT_EQ(device_.WaitKey().kind, KeyKind::enter);
    ASSERT_EQ(device_.drawn.size(), 3u);
    EXPECT_TRUE(device_.drawn.back().caret);
}

TEST_F(WindowFrontEndTest, ASmallViewFollowsTheCursorThroughPutOffOutputAndScrollsOnceEnded) {
    device_.size = {10, 40};
    device_.inputs.push_back(WindowInput::Kind::redraw);
    EXPECT_EQ(device_.PollKey().kind, KeyKind::none);
    Output(20, 60);  // put off: within the frame of the drawing just made
    EXPECT_EQ(device_.drawn.size(), 1u);
    EXPECT_EQ(device_.OperationsBeforeNextPresent(), 1) << "a view that moves follows each";
    nowMs += 17;
    for (int operation = 0; operation < 16; ++operation) Output(20, 60);
    ASSERT_EQ(device_.drawn.size(), 2u);
    EXPECT_EQ(device_.drawn.back().view.line, 11);
    EXPECT_EQ(device_.drawn.back().view.column, 21);

    // Ended: the cursor keys move the view within the screen; Esc closes, the screen left.
    device_.inputs = {ViewStep::home,
                      ViewStep::down,
                      ViewStep::pageDown,
                      ViewStep::end,
                      Key{KeyKind::character, 'x'},
                      WindowInput::Kind::escape};
    auto ended = EndsWith([&] { device_.EndInactive("(Inactive antri)", screen_, 0); });
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_TRUE(ended.leftScreen);
    std::vector<int> lines;
    for (auto it = device_.drawn.begin() + 2; it != device_.drawn.end(); ++it) {
        EXPECT_EQ(it->mode, WindowMode::inactive);
        EXPECT_EQ(it->title, "(Inactive antri)");
        lines.push_back(it->view.line);
    }
    EXPECT_EQ(lines, (std::vector<int>{11, 0, 1, 11, 15, 15}));
}

TEST_F(WindowFrontEndTest, EachEndStepTakesOnlyItsOwnAnswer) {
    struct Case {
        const char* what;
        WindowInput answer;
        bool answersInactive;
        bool answersReport;
    };
    const Case cases[] = {
        {"Esc", WindowInput::Kind::escape, true, true},
        {"Enter", Key{KeyKind::enter}, false, true},
        {"Space", Key{KeyKind::character, ' '}, false, true},
        {"a letter", Key{KeyKind::character, 'q'}, false, false},
        {"Ctrl+C", Key{KeyKind::breakKey}, true, true},
        {"a cursor key", ViewStep::up, false, false},
    };
    for (const auto& c : cases) {
        for (auto mode : {WindowMode::inactive, WindowMode::report}) {
            ScriptedDevice device;
            device.ShowWindow("t");
            device.inputs = {c.answer};
            auto ended = EndsWith([&] {
                if (mode == WindowMode::inactive) device.EndInactive("(Inactive t)", screen_, 0);
                device.EndWithReport("Runtime error 106 at 0001:1234.", 106);
            });
            bool answers = mode == WindowMode::inactive ? c.answersInactive : c.answersReport;
            // An answer ends at once; anything else redraws, and the end comes without one. The
            // last screen stays however the end came.
            EXPECT_EQ(device.readings.size(), answers ? 1u : 2u) << c.what;
            EXPECT_TRUE(ended.leftScreen) << c.what;
            EXPECT_EQ(ended.report.empty(), mode == WindowMode::inactive) << c.what;
        }
    }
}

// Ctrl+L: others wrote over the device (a background job's clear, a student's system("clear")),
// so the whole window is drawn afresh, in every mode; it is no key and no answer.
TEST_F(WindowFrontEndTest, ARepaintDrawsTheWholeWindowAfreshInEveryMode) {
    device_.Present(screen_, Moment::beforeWait);
    device_.inputs = {WindowInput::Kind::repaint, Key{KeyKind::enter}};
    EXPECT_EQ(device_.WaitKey().kind, KeyKind::enter);
    ASSERT_EQ(device_.drawn.size(), 1u);
    EXPECT_TRUE(device_.drawn.back().afresh);
    EXPECT_TRUE(device_.drawn.back().caret);

    device_.inputs = {WindowInput::Kind::repaint};
    EXPECT_EQ(device_.PollKey().kind, KeyKind::none) << "while output runs";
    ASSERT_EQ(device_.drawn.size(), 2u);
    EXPECT_TRUE(device_.drawn.back().afresh);

    for (auto mode : {WindowMode::inactive, WindowMode::report}) {
        ScriptedDevice device;
        device.ShowWindow("t");
        device.inputs = {WindowInput::Kind::repaint, WindowInput::Kind::escape};
        auto ended = EndsWith([&] {
            if (mode == WindowMode::inactive) device.EndInactive("(Inactive t)", screen_, 0);
            device.EndWithReport("Runtime error 106 at 0001:1234.", 106);
        });
        EXPECT_EQ(device.readings.size(), 2u) << "the repaint is no answer";
        ASSERT_GE(device.drawn.size(), 2u);
        EXPECT_EQ(device.drawn.back().mode, mode);
        EXPECT_TRUE(device.drawn.back().afresh);
        EXPECT_FALSE(device.drawn[device.drawn.size() - 2].afresh);
    }
}

TEST_F(WindowFrontEndTest, ThePanelKeyTogglesAPanelThereIsAndIsADroppedKeyOtherwise) {
    device_.inputs = {WindowInput::Kind::panelKey, Key{KeyKind::enter}};
    screen_.line = 3;
    device_.Present(screen_, Moment::beforeWait);
    EXPECT_EQ(device_.WaitKey().kind, KeyKind::dropped) << "no picture to show";

    struct NoPicture final : PictureSource {
        void Begin(bool) override {}
        std::uint64_t Version() const override { return 1; }
        ChainPicture Picture(std::size_t) const override { return {}; }
    } picture;
    ASSERT_TRUE(device_.DrawsSidePicture(picture));
    device_.drawn.clear();
    device_.inputs = {WindowInput::Kind::panelKey, WindowInput::Kind::panelKey,
                      Key{KeyKind::enter}};
    EXPECT_EQ(device_.WaitKey().kind, KeyKind::enter);
    ASSERT_EQ(device_.drawn.size(), 2u);
    EXPECT_FALSE(device_.drawn[0].panelWanted);
    EXPECT_TRUE(device_.drawn[1].panelWanted);
}

TEST_F(WindowFrontEndTest, WhatWasPutOffIsDrawnBesideTheProgramOnceAndKeysTypedAheadKeepTheScreen) {
    device_.DrawWhatWasPutOff();
    EXPECT_TRUE(device_.drawn.empty()) << "nothing put off";
    Output(0, 1);
    device_.DrawWhatWasPutOff();
    device_.DrawWhatWasPutOff();
    ASSERT_EQ(device_.drawn.size(), 1u);
    EXPECT_TRUE(device_.drawn[0].rowsOnly);

    // A key taken while output runs: every operation presents, until the next wait.
    device_.inputs.push_back(Key{KeyKind::character, '4'});
    EXPECT_EQ(device_.PollKey().byte, '4');
    Output(0, 2);
    EXPECT_EQ(device_.OperationsBeforeNextPresent(), 1);
    device_.inputs.push_back(WindowInput::Kind::gone);
    EXPECT_EQ(device_.PollKey().kind, KeyKind::closed);
    auto ended = EndsWith([&] { device_.EndAtOnce(255); });
    EXPECT_EQ(ended.exitCode, 255);
    EXPECT_TRUE(ended.leftScreen);
    EXPECT_FALSE(device_.drawn.back().rowsOnly) << "what was put off is drawn at the end";

    ScriptedDevice neverShown;
    EXPECT_FALSE(EndsWith([&] { neverShown.EndAtOnce(255); }).leftScreen);
    EXPECT_TRUE(neverShown.drawn.empty());
}

}  // namespace
}  // namespace console
