// The terminal front end's drawing while the program computes. What a look does is stepped here
// look by look, with no clock: a drawing only after a look's time without a presentation, and
// parking after a second of looks with nothing put off. The thread itself is held only to what
// no busy machine can change: what was put off is drawn in the end, never while the program is
// inside the console, and never again once the program drew it itself.
#include "drawing_while_computing.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "console_marks.hpp"
#include "work_beside.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;

// What one look finds: the presentations put off so far, and whether one may be undrawn.
struct Found {
    std::uint32_t presentations;
    bool undrawn;
};

// The outcomes of the looks in turn, a letter each: '.' waits, 'd' draws, 'p' parks.
std::string Outcomes(std::uint32_t atStart, const std::vector<Found>& looks) {
    DrawingLooks kept{.seen = atStart};
    std::string outcomes;
    for (const auto& found : looks) {
        switch (Look(kept, found.presentations, found.undrawn)) {
            case LookOutcome::wait:
                outcomes += '.';
                break;
            case LookOutcome::draw:
                outcomes += 'd';
                break;
            case LookOutcome::park:
                outcomes += 'p';
                break;
        }
    }
    return outcomes;
}

std::vector<Found> Repeated(Found found, int looks) {
    return std::vector<Found>(static_cast<std::size_t>(looks), found);
}

std::vector<Found> Joined(std::vector<std::vector<Found>> parts) {
    std::vector<Found> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

std::string Waits(int looks) {
    return std::string(static_cast<std::size_t>(looks), '.');
}

// A program that presents between every two looks, for a long while.
TEST(DrawingLooks, PresentationsThatKeepComingAreLeftToTheProgramsOwnPacing) {
    std::vector<Found> coming;
    for (std::uint32_t presentation = 1; presentation <= 1000; ++presentation)
        coming.push_back({presentation, true});
    EXPECT_EQ(Outcomes(0, coming), Waits(1000));
    // The count wraps round as it goes on.
    EXPECT_EQ(Outcomes(UINT32_MAX, {{0, true}, {1, true}, {1, true}}), "..d");
}

TEST(DrawingLooks, ALookWithoutAPresentationDrawsWhatWasPutOffAndNothingElse) {
    const struct {
        const char* name;
        std::vector<Found> looks;
        std::string outcomes;
    } cases[] = {
        {"one put off, then none", {{3, true}}, "d"},
        {"a gap after presentations that kept coming", {{4, true}, {5, true}, {5, true}}, "..d"},
        // Inside the console the drawing does not come about: each quiet look tries again.
        {"still undrawn", Repeated({3, true}, 200), std::string(200, 'd')},
        {"drawn by the program itself", {{3, false}, {4, false}, {4, false}}, "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(Outcomes(3, c.looks), c.outcomes) << c.name;
}

TEST(DrawingLooks, ASecondOfLooksWithNothingPutOffParksTheThread) {
    const std::string parks = Waits(kIdleLooksBeforeParking - 1) + "p";
    const struct {
        const char* name;
        std::vector<Found> looks;
        std::string outcomes;
    } cases[] = {
        {"nothing put off", Repeated({0, false}, kIdleLooksBeforeParking), parks},
        {"and again after parking", Repeated({0, false}, 2 * kIdleLooksBeforeParking),
         parks + parks},
        // A presentation, drawn by the program itself, starts the second afresh.
        {"a presentation in between",
         Joined({Repeated({0, false}, kIdleLooksBeforeParking - 1),
                 {{1, false}},
                 Repeated({1, false}, kIdleLooksBeforeParking)}),
         Waits(kIdleLooksBeforeParking) + parks},
        // And so does a drawing of the thread's own.
        {"a drawing in between",
         Joined({Repeated({0, false}, kIdleLooksBeforeParking - 1),
                 {{0, true}},
                 Repeated({0, false}, kIdleLooksBeforeParking)}),
         Waits(kIdleLooksBeforeParking - 1) + "d" + parks},
    };
    for (const auto& c : cases) EXPECT_EQ(Outcomes(0, c.looks), c.outcomes) << c.name;
}

// The thread itself. Each bound is many times what the looks take, so that only a thread that
// never draws runs into it.
constexpr auto kDrawingBound = 20s;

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
    EXPECT_TRUE(DrawnWithin(kDrawingBound));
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
    EXPECT_TRUE(DrawnWithin(kDrawingBound));
    EXPECT_FALSE(insideWhileDrawing_);
}

// The program presents and draws inside a console operation, where the thread cannot come
// between the two.
TEST_F(DrawingWhileComputingTest, WhatTheProgramDrewItselfIsNotDrawnAgain) {
    {
        ConsoleMark inside;
        drawing_.PutOff();
        drawing_.Drawn();
    }
    EXPECT_FALSE(DrawnWithin(300ms));
}

}  // namespace
}  // namespace console
