#include "screen.hpp"

#include <algorithm>

namespace console {

namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kBell = 7;
constexpr unsigned char kCarriageReturn = 13;

LineFeed NewLine(Screen& screen) {
    screen.column = 0;
    if (screen.line < kScreenLines - 1) {
        ++screen.line;
        return LineFeed::down;
    }
    // The top line is lost for good: the console keeps no lines beyond its screen.
    std::move(screen.cells.begin() + 1, screen.cells.end(), screen.cells.begin());
    screen.cells.back().fill(' ');
    return LineFeed::screenMoved;
}

}  // namespace

PutEffect PutCharacter(Screen& screen, unsigned char c) {
    PutEffect effect;
    if (c >= 32) {
        screen.cells[screen.line][screen.column] = c;
        effect.placed = true;
        effect.placedLine = screen.line;
        effect.placedColumn = screen.column;
        if (++screen.column == kScreenColumns) effect.lineFeed = NewLine(screen);
    } else if (c == kCarriageReturn) {
        effect.lineFeed = NewLine(screen);
    } else if (c == kBackspace) {
        if (screen.column > 0) {
            --screen.column;
            screen.cells[screen.line][screen.column] = ' ';
            effect.erased = true;
        }
    } else if (c == kBell) {
        effect.bell = true;
    }
    return effect;
}

void ClearCells(Screen& screen) {
    screen.cells = Screen::BlankCells();
    screen.line = 0;
    screen.column = 0;
}

}  // namespace console
