// The console's screen: 25 lines of 80 one-byte cells and a cursor, and the one rule by which
// every character of output and of echo reaches it.
#pragma once

#include <array>

namespace console {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenLines = 25;

struct Screen {
    // cells[line][column]; a blank (32) is an empty cell.
    std::array<std::array<unsigned char, kScreenColumns>, kScreenLines> cells = BlankCells();
    int line = 0;    // cursor line, 0 to 24 from the top
    int column = 0;  // cursor column, 0 to 79 from the left

    static constexpr std::array<std::array<unsigned char, kScreenColumns>, kScreenLines>
    BlankCells() {
        std::array<std::array<unsigned char, kScreenColumns>, kScreenLines> blank{};
        for (auto& row : blank) row.fill(' ');
        return blank;
    }
};

enum class LineFeed : unsigned char {
    none,
    down,         // the cursor went to the start of the next line
    screenMoved,  // the cursor was on the last line: the screen moved up by one line
};

// What one character did to the screen, so that a front end can present exactly that.
struct PutEffect {
    bool placed = false;  // the character went into the cell at (placedLine, placedColumn)
    int placedLine = 0;
    int placedColumn = 0;
    LineFeed lineFeed = LineFeed::none;  // after a placed character in column 79, or after CR
    bool erased = false;                 // a backspace blanked the cell now under the cursor
    bool bell = false;
};

// Applies the character rule for one byte at the cursor.
PutEffect PutCharacter(Screen& screen, unsigned char c);

// Blanks every cell and puts the cursor at the top left.
void ClearCells(Screen& screen);

}  // namespace console
