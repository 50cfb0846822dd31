#include "screen.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace console {

namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kBell = 7;
constexpr unsigned char kCarriageReturn = 13;

// Both numbers are below kScreenLines, so one subtraction stands for the remainder.
ScreenRow& CursorRow(Screen& screen) {
    int row = screen.firstRow + screen.line;
    return screen.rows[row < kScreenLines ? row : row - kScreenLines];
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

template <typename Word>
Word Load(const unsigned char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether a word holds a byte below 32: such a byte borrows when 32 is taken from it, while its
// own top bit is clear (bytes from 128 up never count).
template <typename Word>
bool HoldsControl(Word word) {
    constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xFF;
    return ((word - kOnes * 32) & ~word & (kOnes * 0x80)) != 0;
}

// Whether all `count` bytes are printable (32 to 255), a word at a time: texts are short, and a
// loop over their bytes costs more in branches than in the bytes themselves.
bool Printable(const unsigned char* bytes, std::size_t count) {
    using Word = std::uint64_t;
    if (count < 4) {
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes[i] < 32) return false;
        }
        return true;
    }
    if (count < 8) {
        return !HoldsControl(Load<std::uint32_t>(bytes) | 0) &&
               !HoldsControl(Load<std::uint32_t>(bytes + count - 4));
    }
    for (std::size_t i = 0; i + sizeof(Word) < count; i += sizeof(Word)) {
        if (HoldsControl(Load<Word>(bytes + i))) return false;
    }
    return !HoldsControl(Load<Word>(bytes + count - sizeof(Word)));
}

// Puts `count` printable bytes at the cursor, which moves behind them; they fit on its line.
std::string_view Place(Screen& screen, const unsigned char* bytes, std::size_t count) {
    auto* cells = CursorRow(screen).data() + screen.column;
    std::memcpy(cells, bytes, count);
    screen.column += static_cast<int>(count);
    return {reinterpret_cast<const char*>(cells), count};
}

}  // namespace

std::string_view PutWithinLine(Screen& screen, std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (text.size() >= static_cast<std::size_t>(kScreenColumns - screen.column)) return {};
    if (!Printable(bytes, text.size())) return {};
    return Place(screen, bytes, text.size());
}

PutEffect PutNext(Screen& screen, std::string_view& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    auto limit = std::min(text.size(), static_cast<std::size_t>(kScreenColumns - screen.column));
    std::size_t count = 0;
    while (count < limit && bytes[count] >= 32) ++count;
    if (count == 0) {
        text.remove_prefix(1);
        return PutControl(screen, bytes[0]);
    }
    PutEffect effect;
    effect.placedLine = screen.line;
    effect.placedColumn = screen.column;
    effect.placed = Place(screen, bytes, count);
    text.remove_prefix(count);
    // No line holds more than 80 characters: the 80th is followed by a new line at once.
    if (screen.column == kScreenColumns) effect.lineFeed = NewLine(screen);
    if (effect.lineFeed == LineFeed::screenMoved) --effect.placedLine;
    return effect;
}

PutEffect PutCharacter(Screen& screen, unsigned char c) {
    if (c < 32) return PutControl(screen, c);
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
