// The console's screen as a front end sees it: 25 lines of 80 one-byte cells and a cursor, and
// what a piece of output did to them.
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
    return screen.rows[static_cast<std::size_t>((screen.firstRow + line) % kScreenLines)];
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

}  // namespace console
