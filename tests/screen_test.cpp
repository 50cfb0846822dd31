/*
 * Types characters into a Screen through PutCharacter and checks the cells, the cursor and the
 * effect that a call reports. Put sends a whole text and drops the effects, so tests that need one
 * call PutCharacter directly. Line reads a row back, and Padded builds the full-width row to hold
 * it against. Every test starts from a fresh Screen, and the steps within a test build on each
 * other.
 */
#include "screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace console {
namespace {

using namespace std::literals;

void Put(Screen& screen, std::string_view text) {
    // The cast keeps a byte such as \xe9 at 233 where plain char is signed.
    for (char c : text) PutCharacter(screen, static_cast<unsigned char>(c));
}

std::string Line(const Screen& screen, int line) {
    return std::string(screen.cells[line].begin(), screen.cells[line].end());
}

std::string Padded(std::string_view text) {
    std::string line(text);
    // Filled to the full width, so a comparison also shows that the rest of the row is blank.
    line.resize(kScreenColumns, ' ');
    return line;
}

TEST(CharacterRule, PrintableBytesFillCellsAndControlBytesMostlyDoNothing) {
    Screen screen;
    // The sv suffix keeps the length, so the text does not stop at \x00. Of the nine bytes only a,
    // b, \x7f and \xe9 take a cell, hence column 4.
    Put(screen, "ab\n\t\x1b\x1a\x00\x7f\xe9"sv);
    EXPECT_EQ(Line(screen, 0), Padded("ab\x7f\xe9"));
    EXPECT_EQ(screen.column, 4);
    EXPECT_EQ(screen.line, 0);
}

TEST(CharacterRule, CarriageReturnStartsTheNextLine) {
    Screen screen;
    Put(screen, "ab\rc");
    EXPECT_EQ(Line(screen, 0), Padded("ab"));
    EXPECT_EQ(Line(screen, 1), Padded("c"));
    EXPECT_EQ(screen.line, 1);
    EXPECT_EQ(screen.column, 1);
}

TEST(CharacterRule, BackspaceBlanksTheCellToTheLeftButNotPastColumnZero) {
    Screen screen;
    Put(screen, "abc\b");
    EXPECT_EQ(Line(screen, 0), Padded("ab"));
    EXPECT_EQ(screen.column, 2);
    // From column 2 the first two blank b and a; the other two find the cursor at column 0 and
    // change nothing.
    Put(screen, "\b\b\b\b");
    EXPECT_EQ(Line(screen, 0), Padded(""));
    EXPECT_EQ(screen.column, 0);

    auto effect = PutCharacter(screen, '\b');
    EXPECT_FALSE(effect.erased);
}

TEST(CharacterRule, BellLeavesTheScreenAlone) {
    Screen screen;
    Put(screen, "x");
    auto effect = PutCharacter(screen, 7);
    EXPECT_TRUE(effect.bell);
    EXPECT_EQ(Line(screen, 0), Padded("x"));
    EXPECT_EQ(screen.column, 1);
}

TEST(CharacterRule, TheEightiethCharacterWrapsAndAnEndLineThenLeavesAnEmptyLine) {
    Screen screen;
    // These fill columns 0 to 78, so the y lands in column 79, the last one, and the cursor wraps
    // at once instead of waiting for another character.
    Put(screen, std::string(79, 'x'));
    auto last = PutCharacter(screen, 'y');
    EXPECT_TRUE(last.placed);
    EXPECT_EQ(last.placedColumn, 79);
    EXPECT_EQ(last.lineFeed, LineFeed::down);
    EXPECT_EQ(screen.line, 1);
    EXPECT_EQ(screen.column, 0);
    Put(screen, "\r\n");
    EXPECT_EQ(screen.line, 2);
    EXPECT_EQ(Line(screen, 1), Padded(""));
}

TEST(CharacterRule, ANewLineOnTheLastLineMovesTheScreenUpAndLosesTheTopLine) {
    Screen screen;
    for (int i = 0; i < 26; ++i) {
        Put(screen, "line " + std::to_string(i));
        auto effect = PutCharacter(screen, '\r');
        EXPECT_EQ(effect.lineFeed, i < 24 ? LineFeed::down : LineFeed::screenMoved) << i;
    }
    EXPECT_EQ(Line(screen, 0), Padded("line 2"));
    EXPECT_EQ(Line(screen, 23), Padded("line 25"));
    EXPECT_EQ(Line(screen, 24), Padded(""));
    EXPECT_EQ(screen.line, 24);
    EXPECT_EQ(screen.column, 0);
}

TEST(CharacterRule, ClearingBlanksEveryCellAndHomesTheCursor) {
    Screen screen;
    Put(screen, "abc\rdef");
    ClearCells(screen);
    EXPECT_EQ(screen.cells, Screen::BlankCells());
    EXPECT_EQ(screen.line, 0);
    EXPECT_EQ(screen.column, 0);
}

}  // namespace
}  // namespace console
