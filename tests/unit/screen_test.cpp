/*
 * Checks how bytes written to the console change a Screen's cells and cursor, without a front end.
 * The tests feed text to a newly constructed Screen, then look at its lines, its cursor and the
 * PutEffect a call returns. PutCharacter, one byte at a time, is the yardstick: PutNext must do
 * the same in runs, and PutWithinLine must agree with PutNext or leave the screen as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "character_rule.hpp"

namespace console {
namespace {

using namespace std::literals;

void Put(Screen& screen, std::string_view text) {
    // Without the cast a byte such as 0xE9 would be negative where char is signed. The effects are
    // dropped here, so a test that needs one calls PutCharacter itself.
    for (char c : text) PutCharacter(screen, static_cast<unsigned char>(c));
}

std::string Line(const Screen& screen, int line) {
    const auto& cells = LineCells(screen, line);
    return std::string(cells.begin(), cells.end());
}

// Line returns trailing blanks too, so an expected text has to be filled to the full width before
// the two can be equal.
std::string Padded(std::string_view text) {
    std::string line(text);
    line.resize(kScreenColumns, ' ');
    return line;
}

TEST(CharacterRule, PrintableBytesFillCellsAndControlBytesMostlyDoNothing) {
    Screen screen;
    // The sv suffix keeps the zero byte inside the text; a plain literal would end there. Of the
    // nine bytes four fill cells, which puts the cursor in column 4.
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
    // Two of these four erase "ab"; the other two find the cursor in column 0 already.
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
    // Fills columns 0 to 78, so that the next character takes column 79 and wraps at once, without
    // waiting for another.
    Put(screen, std::string(79, 'x'));
    auto last = PutCharacter(screen, 'y');
    EXPECT_EQ(last.placed, "y");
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
    // Thirty returns move the screen up six times, so clearing is tried on a screen that has
    // already moved.
    for (int i = 0; i < 30; ++i) Put(screen, "abc\rdef");
    ClearCells(screen);
    for (int line = 0; line < kScreenLines; ++line) EXPECT_EQ(Line(screen, line), Padded(""));
    EXPECT_EQ(screen.line, 0);
    EXPECT_EQ(screen.column, 0);
}

// What a front end would be told, written out: placed bytes, '\n' for a new line, '~' for an
// erased cell, '!' for a bell.
std::string Told(const PutEffect& effect) {
    std::string told(effect.placed);
    // A move down and a moved screen both read as '\n'; the comparison of cells shows whether the
    // screen moved alike.
    if (effect.lineFeed != LineFeed::none) told += '\n';
    if (effect.erased) told += '~';
    if (effect.bell) told += '!';
    return told;
}

TEST(CharacterRule, TextInRunsDoesWhatItsCharactersDoOneByOne) {
    // The last text moves the screen, then fills a line exactly with 4 + 76 characters, so its
    // backspace comes in column 0 after a wrap.
    const std::string texts[] = {
        "plain",
        std::string(79, 'a') + "bc" + std::string(200, 'd'),
        "ab\b\b\bc\r\r\n\t\a" + std::string(85, 'x') + "\b\xe9\xff" + std::string(3, '\0'),
        std::string(40, '\r') + "last" + std::string(76, 'y') + "\b",
    };
    for (const auto& text : texts) {
        Screen byRuns, byBytes;
        std::string toldByRuns, toldByBytes;
        // PutNext takes what it has used off the front of rest, which is what ends this loop.
        for (std::string_view rest = text; !rest.empty();)
            toldByRuns += Told(PutNext(byRuns, rest));
        for (char c : text)
            toldByBytes += Told(PutCharacter(byBytes, static_cast<unsigned char>(c)));
        EXPECT_EQ(toldByRuns, toldByBytes);
        EXPECT_EQ(byRuns.line, byBytes.line);
        EXPECT_EQ(byRuns.column, byBytes.column);
        for (int line = 0; line < kScreenLines; ++line) {
            EXPECT_EQ(Line(byRuns, line), Line(byBytes, line)) << line;
        }
    }
}

TEST(CharacterRule, ARunStopsAtTheEndOfTheLineAndAtAControlByte) {
    Screen screen;
    // Leaves ten cells, so the run "0123456789ABC" splits after the 9.
    Put(screen, std::string(70, '-'));
    std::string_view text = "0123456789ABC\rD";
    auto effect = PutNext(screen, text);
    EXPECT_EQ(effect.placed, "0123456789");
    EXPECT_EQ(effect.placedLine, 0);
    EXPECT_EQ(effect.placedColumn, 70);
    EXPECT_EQ(effect.lineFeed, LineFeed::down);
    // Each call shortens text, so the order of these checks matters: "ABC" goes first, then the
    // return by itself, and "D" is left.
    EXPECT_EQ(PutNext(screen, text).placed, "ABC");
    EXPECT_EQ(PutNext(screen, text).lineFeed, LineFeed::down);
    EXPECT_EQ(text, "D");
}

// The common case is tried on every piece of output first: it must place exactly what the whole
// rule would, or nothing at all. Lengths around each word size, a control byte at the first, a
// middle and the last place, bytes from 128 up, and pieces that end before or at the margin.
TEST(CharacterRule, APieceWithinTheLineIsPlacedAsTheWholeRuleWouldOrNotAtAll) {
    for (std::size_t length : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 24u, 33u, 79u}) {
        std::string printable;
        for (std::size_t i = 0; i < length; ++i)
            printable += static_cast<char>("a \x7f\xe9"[i % 4]);
        std::vector<std::string> pieces = {printable};
        // The three places coincide for a length of 1, which only repeats a piece.
        for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
            for (char control : {'\0', '\b', '\x1f'}) {
                pieces.push_back(printable);
                pieces.back()[at] = control;
            }
        }
        for (const auto& piece : pieces) {
            // The last two columns straddle the margin: a piece of 8 at column 71 ends with one
            // cell free, at 72 it fills the line.
            for (int column :
                 {0, 1, 40, 79 - static_cast<int>(length), 80 - static_cast<int>(length)}) {
                if (column < 0) continue;
                Screen tried, whole;
                Put(tried, std::string(static_cast<std::size_t>(column), '-'));
                Put(whole, std::string(static_cast<std::size_t>(column), '-'));
                // Kept to show that a refused piece changes neither cells nor column.
                const Screen before = tried;
                auto placed = PutWithinLine(tried, piece);
                // Filling the last cell wraps, so a piece that reaches column 80 must be refused:
                // 79 characters fit at column 0 but not at column 1.
                bool fits =
                    piece == printable && column + static_cast<int>(length) < kScreenColumns;
                EXPECT_EQ(placed.size(), fits ? length : 0) << length << " at " << column;
                if (!fits) {
                    EXPECT_EQ(tried.rows, before.rows);
                    EXPECT_EQ(tried.column, before.column);
                    continue;
                }
                std::string_view rest = piece;
                auto effect = PutNext(whole, rest);
                EXPECT_EQ(placed, effect.placed);
                EXPECT_EQ(tried.rows, whole.rows);
                EXPECT_EQ(tried.column, whole.column);
                EXPECT_EQ(tried.line, whole.line);
            }
        }
    }
}

}  // namespace
}  // namespace console
