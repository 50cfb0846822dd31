// The terminal front end's drawing while the program computes: what was put off is drawn once a
// frame has passed without a presentation, and never while the program is inside the console.
#include "drawing_while_computing.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "console_marks.hpp"
#include "work_beside.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;

class DrawingWhileComputingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PrepareWorkBeside()) GTEST_SKIP() << "the kernel has no membarrier";
    }

    // Whether the drawing comes within `bound`.
    bool DrawnWithin(std::chrono::milliseconds bound) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        while (drawings_.load() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return drawings_.load() != 0;
    }

    std::atomic<int> drawings_{0};
    std::atomic<bool> insideWhileDrawing_{false};
    DrawingWhileComputing drawing_{[this] {
        insideWhileDrawing_ = insideWhileDrawing_ || ProgramInsideConsole();
        ++drawings_;
        drawing_.Drawn();
    }};
};

TEST_F(DrawingWhileComputingTest, APutOffPresentationIsDrawnWhileTheProgramComputes) {
    drawing_.PutOff();
    EXPECT_TRUE(DrawnWithin(2s));
    EXPECT_FALSE(insideWhileDrawing_);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(drawings_.load(), 1) << "drawn again with nothing put off";
}

TEST_F(DrawingWhileComputingTest, NothingIsDrawnWhileTheProgramIsInsideTheConsole) {
    {
        ConsoleMark inside;
        drawing_.PutOff();
        EXPECT_FALSE(DrawnWithin(300ms));
    }
    EXPECT_TRUE(DrawnWithin(2s));
    EXPECT_FALSE(insideWhileDrawing_);
}

TEST_F(DrawingWhileComputingTest, PresentationsThatKeepComingAreLeftToTheProgramsOwnPacing) {
    // A drawing needs a look's time without a presentation: only where this thread was held up
    // that long (a busy machine) may one come, once for each such gap.
    int longGaps = 0;
    auto last = std::chrono::steady_clock::now();
    auto until = last + 300ms;
    while (last < until) {
        drawing_.PutOff();
        std::this_thread::sleep_for(1ms);
        auto now = std::chrono::steady_clock::now();
        if (now - last >= kDrawingLook) ++longGaps;
        last = now;
    }
    auto drawn = drawings_.load();
    if (std::chrono::steady_clock::now() - last >= kDrawingLook) ++longGaps;  // since the last
    EXPECT_LE(drawn, longGaps);
    EXPECT_TRUE(DrawnWithin(2s));
}

TEST_F(DrawingWhileComputingTest, WhatTheProgramDrewItselfIsNotDrawnAgain) {
    drawing_.PutOff();
    drawing_.Drawn();
    EXPECT_FALSE(DrawnWithin(300ms));
}

}  // namespace
}  // namespace console
