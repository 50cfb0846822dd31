// The terminal front end's pure pieces: the character set and the layout of the view.
#include <gtest/gtest.h>

#include "charset.hpp"
#include "terminal_layout.hpp"

namespace console {
namespace {

// Code points such as U+00E9 keep their number as the byte, while the euro sign U+20AC has to be
// mapped to 0x80. An empty optional means the character has no byte here, as for U+0081, although
// its number would fit in one.
TEST(CharacterSet, TypedCharactersBecomeWindows1252Bytes) {
    const struct {
        char32_t typed;
        std::optional<unsigned char> byte;
    } cases[] = {
        {U'a', 'a'},
        {U'~', '~'},
        {U'\u00E9', 0xE9},
        {U'\u00A0', 0xA0},
        {U'\u00FF', 0xFF},
        {U'\u20AC', 0x80},
        {U'\u2122', 0x99},
        {U'\u0178', 0x9F},
        {U'\u0100', std::nullopt},
        {U'\u4E2D', std::nullopt},
        {U'\U0001F600', std::nullopt},
        {U'\u0081', std::nullopt},
        {U'\uFFFD', std::nullopt},
        {U'\x7F', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ByteOfCodePoint(c.typed), c.byte) << static_cast<unsigned>(c.typed);
    }
}

TEST(CharacterSet, EveryByteTheSetDefinesShowsAsTheCharacterThatTypesIt) {
    for (int byte = 32; byte < 256; ++byte) {
        char32_t shown = CodePointOfByte(static_cast<unsigned char>(byte));
        // Bytes without a character show as U+FFFD, which no typed character yields, so they have
        // no way back to compare.
        if (shown == U'\uFFFD') continue;
        EXPECT_EQ(ByteOfCodePoint(shown), byte) << byte;
    }
    EXPECT_EQ(Utf8OfByte('A'), "A");
    EXPECT_EQ(Utf8OfByte(0xE9), "\xC3\xA9");
    EXPECT_EQ(Utf8OfByte(0x80), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8OfByte(0x81), "\xEF\xBF\xBD");
}

TEST(TerminalLayout, ATitleLineStandsAboveTheWindowWhenThereIsRoom) {
    auto roomy = LayoutFor(40, 120);
    EXPECT_TRUE(roomy.titled);
    EXPECT_EQ(roomy.top, 1);
    EXPECT_EQ(roomy.rows, 25);
    EXPECT_EQ(roomy.columns, 80);
    // With exactly 25 rows the window takes them all, and the title gives way.
    auto exact = LayoutFor(25, 80);
    EXPECT_FALSE(exact.titled);
    EXPECT_EQ(exact.rows, 25);
    auto small = LayoutFor(10, 40);
    EXPECT_EQ(small.rows, 10);
    EXPECT_EQ(small.columns, 40);
}

TEST(TerminalLayout, TheViewMovesJustEnoughToShowTheCursor) {
    auto layout = LayoutFor(10, 40);
    EXPECT_EQ(FollowCursor({}, layout, 9, 39).line, 0);
    auto below = FollowCursor({}, layout, 10, 45);
    EXPECT_EQ(below.line, 1);
    EXPECT_EQ(below.column, 6);
    auto back = FollowCursor(below, layout, 3, 2);
    EXPECT_EQ(back.line, 1);
    EXPECT_EQ(back.column, 2);
    auto top = FollowCursor(below, layout, 0, 0);
    EXPECT_EQ(top.line, 0);
    EXPECT_EQ(top.column, 0);
    // A view that a resize left past the screen's end is pulled back inside it.
    auto clamped = ClampView({24, 79}, LayoutFor(27, 80));
    // All 25 lines and 80 columns fit in this layout, so zero is the only offset left.
    EXPECT_EQ(clamped.line, 0);
    EXPECT_EQ(clamped.column, 0);
}

}  // namespace
}  // namespace console
