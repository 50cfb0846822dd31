// Puts a row of byte cells, the reversed title line, the closing hint and a bordered error box
// into ncurses' standard window. Nothing here refreshes, so the caller decides when the terminal
// sees the result, and the box must come after the rows it covers. Title, hint and box set
// attributes and end with A_NORMAL, while rows carry theirs in ready-made cells.
#define NCURSES_WIDECHAR 1

#include "terminal_drawing.hpp"

#include <curses.h>

#include <algorithm>
#include <array>

#include "charset.hpp"

namespace console {

namespace {
constexpr std::string_view kCloseHint = " Esc: tutup jendela ";
constexpr std::string_view kReportCaption = " Error ";
constexpr std::size_t kMaxRowCells = 256;  // wider than any row of the view
}  // namespace

namespace {

// ncursesw's cell for each byte, made once, so that a row is drawn as a copy of cells rather than
// as characters that ncurses measures and converts one by one (most of a long run's drawing).
const std::array<cchar_t, 256>& CellOfEachByte() {
    static const auto cells = [] {
        std::array<cchar_t, 256> made{};
        for (unsigned byte = 0; byte < made.size(); ++byte) {
            // setcchar takes a wide string ended by a null, hence two elements for one character.
            wchar_t text[2] = {
                static_cast<wchar_t>(CodePointOfByte(static_cast<unsigned char>(byte))), L'\0'};
            setcchar(&made[byte], text, A_NORMAL, 0, nullptr);
        }
        return made;
    }();
    return cells;
}

}  // namespace

void DrawRow(int row, std::string_view bytes) {
    const auto& cellOf = CellOfEachByte();
    std::array<cchar_t, kMaxRowCells> cells;
    auto count = std::min(bytes.size(), cells.size());
    // Without the cast, a byte such as 200 could index as -56 where char is signed.
    for (std::size_t column = 0; column < count; ++column)
        cells[column] = cellOf[static_cast<unsigned char>(bytes[column])];
    // Copies cells without wrapping or moving the cursor; only the first `count` are filled, and
    // bytes past kMaxRowCells are dropped.
    mvadd_wchnstr(row, 0, cells.data(), static_cast<int>(count));
}

void DrawTitleLine(const Layout& layout, const std::string& title, bool running, bool withHint) {
    attrset(running ? (A_REVERSE | A_BOLD) : A_REVERSE);
    mvhline(0, 0, ' ', layout.columns);
    auto room = static_cast<std::size_t>(std::max(layout.columns - 2, 0));
    // With 80 columns, 78 less the hint's 20 leaves 58 for the title; the min keeps the unsigned
    // room from wrapping below zero.
    if (withHint) room -= std::min(room, kCloseHint.size());
    auto shown = TitleLineText(title, room);
    mvaddnwstr(0, 1, shown.data(), static_cast<int>(shown.size()));
    if (withHint) DrawHint(0, layout);
    attrset(A_NORMAL);
}

void DrawHint(int row, const Layout& layout) {
    attrset(A_REVERSE);
    // On a window narrower than the hint, it starts at column 0 and loses its end.
    int column = std::max(0, layout.columns - static_cast<int>(kCloseHint.size()));
    mvaddnstr(row, column, kCloseHint.data(), layout.columns - column);
    attrset(A_NORMAL);
}

void DrawReportBox(const Layout& layout, std::string_view report) {
    // A 20-byte report gives width 32: text starts 8 cells in, and three blanks precede the right
    // border.
    const int width = static_cast<int>(report.size()) + 12;
    const int height = 7;
    const int left = std::max(0, (layout.columns - width) / 2);
    const int top = layout.top + std::max(0, (layout.rows - height) / 2);
    for (int row = 0; row < height; ++row) mvhline(top + row, left, ' ', width);
    mvhline(top, left + 1, ACS_HLINE, width - 2);
    mvhline(top + height - 1, left + 1, ACS_HLINE, width - 2);
    mvvline(top + 1, left, ACS_VLINE, height - 2);
    mvvline(top + 1, left + width - 1, ACS_VLINE, height - 2);
    mvaddch(top, left, ACS_ULCORNER);
    mvaddch(top, left + width - 1, ACS_URCORNER);
    mvaddch(top + height - 1, left, ACS_LLCORNER);
    mvaddch(top + height - 1, left + width - 1, ACS_LRCORNER);
    mvaddnstr(top, left + 2, kReportCaption.data(), static_cast<int>(kReportCaption.size()));

    attrset(has_colors() ? (COLOR_PAIR(kStopMarkPair) | A_BOLD) : (A_REVERSE | A_BOLD));
    mvaddstr(top + 2, left + 3, " X ");
    attrset(A_NORMAL);
    mvaddnstr(top + 2, left + 8, report.data(), static_cast<int>(report.size()));
    attrset(A_REVERSE | A_BOLD);
    mvaddstr(top + 4, left + (width - 6) / 2, "  OK  ");
    attrset(A_NORMAL);
}

}  // namespace console
