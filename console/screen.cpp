#include "screen.hpp"

#include <algorithm>
#include <cstring>

namespace console {

namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kBell = 7;
constexpr unsigned char kCarriageReturn = 13;

ScreenRow& CursorRow(Screen& screen) {
    return screen.rows[(screen.firstRow + screen.line) % kScreenLines];
}

LineFeed NewLine(Screen& screen) {
    screen.column = 0;
    if (screen.line < kScreenLines - 1) {
        ++screen.line;
        return LineFeed::down;
    }
    // The top line is lost for good: its row becomes the new, blank bottom line.
    screen.firstRow = (screen.firstRow + 1) % kScreenLines;
    CursorRow(screen).fill(' ');
    return LineFeed::screenMoved;
}

PutEffect PutControl(Screen& screen, unsigned char c) {
    PutEffect effect;
    if (c == kCarriageReturn) {
        effect.lineFeed = NewLine(screen);
    } else if (c == kBackspace) {
        if (screen.column > 0) {
            --screen.column;
            CursorRow(screen)[screen.column] = ' ';
            effect.erased = true;
        }
    } else if (c == kBell) {
        effect.bell = true;
    }
    return effect;
}

}  // namespace

PutEffect PutNext(Screen& screen, std::string_view& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    auto limit = std::min(text.size(), static_cast<std::size_t>(kScreenColumns - screen.column));
    std::size_t count = 0;
    while (count < limit && bytes[count] >= 32) ++count;
    if (count == 0) {
        text.remove_prefix(1);
        return PutControl(screen, bytes[0]);
    }
    auto& row = CursorRow(screen);
    std::memcpy(row.data() + screen.column, bytes, count);
    PutEffect effect;
    effect.placed = {reinterpret_cast<const char*>(row.data()) + screen.column, count};
    effect.placedLine = screen.line;
    effect.placedColumn = screen.column;
    text.remove_prefix(count);
    screen.column += static_cast<int>(count);
    // No line holds more than 80 characters: the 80th is followed by a new line at once.
    if (screen.column == kScreenColumns) effect.lineFeed = NewLine(screen);
    if (effect.lineFeed == LineFeed::screenMoved) --effect.placedLine;
    return effect;
}

PutEffect PutCharacter(Screen& screen, unsigned char c) {
    auto byte = static_cast<char>(c);
    std::string_view text(&byte, 1);
    return PutNext(screen, text);
}

void ClearCells(Screen& screen) {
    screen.rows = Screen::BlankRows();
    screen.firstRow = 0;
    screen.line = 0;
    screen.column = 0;
}

}  // namespace console
