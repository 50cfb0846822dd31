// The frame pacer: a drawing at most once a frame, the clock read only every few presentations.
#include "frame_pacer.hpp"

#include <gtest/gtest.h>

namespace {

double fakeNow = 0;
int clockReads = 0;

double FakeClock() {
    ++clockReads;
    return fakeNow;
}

TEST(FramePacer, ReadsTheClockOnlyEveryFewPresentsAndIsDueOnceAFrameHasPassed) {
    console::FramePacer pacer{16, 4};
    fakeNow = 100;
    clockReads = 0;
    console::NoteDrawn(pacer, 100);
    // Three presents go by without a look at the clock, however late it is.
    fakeNow = 200;
    for (int present = 0; present < 3; ++present) EXPECT_FALSE(console::FrameDue(pacer, FakeClock));
    EXPECT_EQ(clockReads, 0);
    EXPECT_TRUE(console::FrameDue(pacer, FakeClock));
    EXPECT_EQ(clockReads, 1);

    // Within the frame of a drawing, the next look finds nothing due.
    console::NoteDrawn(pacer, 200);
    fakeNow = 215.9;
    for (int present = 0; present < 4; ++present) EXPECT_FALSE(console::FrameDue(pacer, FakeClock));
    fakeNow = 216;
    for (int present = 0; present < 3; ++present) EXPECT_FALSE(console::FrameDue(pacer, FakeClock));
    EXPECT_TRUE(console::FrameDue(pacer, FakeClock));
    EXPECT_EQ(clockReads, 3);
}

}  // namespace
