#include "character_rule.hpp"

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
    return screen.rows[static_cast<std::size_t>(row < kScreenLines ? row : row - kScreenLines)];
}

PutEffect PutControl(Screen& screen, unsigned char c) {
    PutEffect effect;
    if (c == kCarriageReturn) {
        effect.lineFeed = PutLineEnd(screen);
    } else if (c == kBackspace) {
        if (screen.column > 0) {
            --screen.column;
            CursorRow(screen)[static_cast<std::size_t>(screen.column)] = ' ';
            effect.erased = true;
        }
    } else if (c == kBell) {
        effect.bell = true;
    }
    return effect;
}

// How many digits `magnitude` has.
int DigitCount(std::uint64_t magnitude) {
    int count = 1;
    for (; magnitude >= 10000; magnitude /= 10000) count += 4;
    if (magnitude >= 1000) return count + 3;
    if (magnitude >= 100) return count + 2;
    return magnitude >= 10 ? count + 1 : count;
}

// Puts `count` printable bytes at the cursor, which moves behind them; they fit on its line.
std::string_view Place(Screen& screen, const unsigned char* bytes, std::size_t count) {
    auto* cells = CursorRow(screen).data() + screen.column;
    std::memcpy(cells, bytes, count);
    screen.column += static_cast<int>(count);
    return {reinterpret_cast<const char*>(cells), count};
}

// The bytes of a word below 32, each marked by its top bit: such a byte borrows when 32 is taken
// from it while its own top bit is clear (bytes from 128 up never count).
template <typename Word>
Word ControlBytes(Word word) {
    constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xFF;
    return static_cast<Word>(static_cast<Word>(word - kOnes * 32) & ~word & (kOnes * 0x80));
}

template <typename Word>
Word Load(const unsigned char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

template <typename Word>
void Store(unsigned char* cells, Word word) {
    std::memcpy(cells, &word, sizeof word);
}

// A piece of one to two words is taken as its first and its last word, which may overlap: it is
// tested and copied with no loop, and not copied when it holds a control byte.
template <typename Word>
bool CopyPrintable(unsigned char* cells, const unsigned char* bytes, std::size_t count) {
    auto head = Load<Word>(bytes);
    auto tail = Load<Word>(bytes + count - sizeof(Word));
    if ((ControlBytes(head) | ControlBytes(tail)) != 0) return false;
    Store(cells, head);
    Store(cells + count - sizeof(Word), tail);
    return true;
}

// A piece of 17 to 32 bytes is taken as its first two words and its last two, which may overlap.
bool CopyPrintableWordPairs(unsigned char* cells, const unsigned char* bytes, std::size_t count) {
    using Word = std::uint64_t;
    auto first = Load<Word>(bytes);
    auto second = Load<Word>(bytes + sizeof(Word));
    auto nextToLast = Load<Word>(bytes + count - 2 * sizeof(Word));
    auto last = Load<Word>(bytes + count - sizeof(Word));
    if ((ControlBytes(first) | ControlBytes(second) | ControlBytes(nextToLast) |
         ControlBytes(last)) != 0) {
        return false;
    }
    Store(cells, first);
    Store(cells + sizeof(Word), second);
    Store(cells + count - 2 * sizeof(Word), nextToLast);
    Store(cells + count - sizeof(Word), last);
    return true;
}

// Longer pieces are tested a word at a time, then copied.
bool CopyLongPrintable(unsigned char* cells, const unsigned char* bytes, std::size_t count) {
    using Word = std::uint64_t;
    for (std::size_t i = 0; i + sizeof(Word) < count; i += sizeof(Word)) {
        if (ControlBytes(Load<Word>(bytes + i)) != 0) return false;
    }
    if (ControlBytes(Load<Word>(bytes + count - sizeof(Word))) != 0) return false;
    std::memcpy(cells, bytes, count);
    return true;
}

// Copies `count` bytes (at least one) when they are all printable; reports whether it did.
// Texts are short, and a loop over their bytes costs more in branches than in the bytes.
bool CopyIfPrintable(unsigned char* cells, const unsigned char* bytes, std::size_t count) {
    if (count == 1) return CopyPrintable<std::uint8_t>(cells, bytes, count);
    if (count < 4) return CopyPrintable<std::uint16_t>(cells, bytes, count);
    if (count < 8) return CopyPrintable<std::uint32_t>(cells, bytes, count);
    if (count <= 16) return CopyPrintable<std::uint64_t>(cells, bytes, count);
    if (count <= 32) return CopyPrintableWordPairs(cells, bytes, count);
    return CopyLongPrintable(cells, bytes, count);
}

}  // namespace

LineFeed PutLineEnd(Screen& screen) {
    screen.column = 0;
    if (screen.line < kScreenLines - 1) {
        ++screen.line;
        return LineFeed::down;
    }
    // The top line is lost for good: its row becomes the new, blank bottom line.
    screen.firstRow = screen.firstRow + 1 < kScreenLines ? screen.firstRow + 1 : 0;
    CursorRow(screen).fill(' ');
    return LineFeed::screenMoved;
}

std::string_view PutNumberWithinLine(Screen& screen, std::int64_t value, int width) {
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    auto magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) magnitude = 0 - magnitude;
    int length = DigitCount(magnitude) + (value < 0 ? 1 : 0);
    int field = std::max(width, length);
    if (field >= kScreenColumns - screen.column) return {};
    auto* cells = CursorRow(screen).data() + screen.column;
    auto* digit = cells + field;
    do {
        *--digit = static_cast<unsigned char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--digit = '-';
    // A field's few blanks, one by one: a call to memset would cost more.
    while (digit != cells) *--digit = ' ';
    screen.column += field;
    return {reinterpret_cast<const char*>(cells), static_cast<std::size_t>(field)};
}

std::string_view PutWithinLine(Screen& screen, std::string_view text) {
    auto count = text.size();
    if (count == 0 || count >= static_cast<std::size_t>(kScreenColumns - screen.column)) return {};
    auto* cells = CursorRow(screen).data() + screen.column;
    if (!CopyIfPrintable(cells, reinterpret_cast<const unsigned char*>(text.data()), count)) {
        return {};
    }
    screen.column += static_cast<int>(count);
    return {reinterpret_cast<const char*>(cells), count};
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
    if (screen.column == kScreenColumns) effect.lineFeed = PutLineEnd(screen);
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
