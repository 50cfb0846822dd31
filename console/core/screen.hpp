// The console's screen: 25 lines of 80 one-byte cells and a cursor, and the one rule by which
// every character of output and of echo reaches it.
#pragma once

#include <array>
#include <string_view>

namespace console {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenLines = 25;

using ScreenRow = std::array<unsigned char, kScreenColumns>;

struct Screen {
    // The rows in storage order. Moving the screen up recycles the top row as the new bottom
    // line, so that a full screen of output costs no copying: line L is stored in
    // rows[(firstRow + L) % kScreenLines]. Read lines through LineCells.
    std::array<ScreenRow, kScreenLines> rows = BlankRows();
    int firstRow = 0;
    int line = 0;    // cursor line, 0 to 24 from the top
    int column = 0;  // cursor column, 0 to 79 from the left

    static constexpr std::array<ScreenRow, kScreenLines> BlankRows() {
        std::array<ScreenRow, kScreenLines> blank{};
        for (auto& row : blank) row.fill(' ');
        return blank;
    }
};

// The cells of screen line `line`, 0 at the top; a blank (32) is an empty cell.
inline const ScreenRow& LineCells(const Screen& screen, int line) {
    return screen.rows[(screen.firstRow + line) % kScreenLines];
}

enum class LineFeed : unsigned char {
    none,
    down,         // the cursor went to the start of the next line
    screenMoved,  // the cursor was on the last line: the screen moved up by one line
};

// What a piece of output did to the screen, so that a front end can present exactly that.
struct PutEffect {
    std::string_view placed;  // bytes now in the cells of line placedLine from placedColumn on
    int placedLine = 0;
    int placedColumn = 0;
    LineFeed lineFeed = LineFeed::none;  // after placed bytes that reached column 79, or a CR
    bool erased = false;                 // a backspace blanked the cell now under the cursor
    bool bell = false;
};

// Applies the character rule to the start of `text` and removes what it took: the printable
// bytes (32 to 255) that still fit on the cursor's line, or else one control byte. The effect
// refers to the screen's cells and holds until the screen next changes.
PutEffect PutNext(Screen& screen, std::string_view& text);

// The common case of the character rule, with no effect to hand over: when `text` is all
// printable and ends before the right margin, places it at the cursor and returns the cells it now
// fills. Otherwise changes nothing and returns an empty view.
std::string_view PutWithinLine(Screen& screen, std::string_view text);

// Applies the character rule to one byte.
PutEffect PutCharacter(Screen& screen, unsigned char c);

// Blanks every cell and puts the cursor at the top left.
void ClearCells(Screen& screen);

}  // namespace console
