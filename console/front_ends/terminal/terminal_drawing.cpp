// Draws the window's pieces into ncurses' standard screen; the caller's refresh sends them to the
// terminal. Rows of cells are copied from a table with one ready cell for each byte, while the
// title, hint and box are drawn as text under attributes that are set back to normal afterwards.
// Later pieces overwrite earlier ones, so the order of calls matters.
#define NCURSES_WIDECHAR 1

#include "terminal_drawing.hpp"

#include <curses.h>

#include <algorithm>
#include <array>

#include "charset.hpp"
#include "report_box.hpp"
#include "terminal_charset.hpp"

namespace console {

namespace {
constexpr std::string_view kCloseHint = " Esc: tutup jendela ";
constexpr std::size_t kMaxRowCells = 256;  // wider than any row of the view
}  // namespace

namespace {

// ncursesw's cell for each byte, made once, so that a row is drawn as a copy of cells rather than
// as characters that ncurses measures and converts one by one (most of a long run's drawing).
const std::array<cchar_t, 256>& CellOfEachByte() {
    // Built at the first call, so the locale must be set and ncurses started by then: the cells
    // depend on both.
    static const auto cells = [] {
        std::array<cchar_t, 256> made{};
        for (unsigned byte = 0; byte < made.size(); ++byte) {
            made[byte] = CellShowing(
                static_cast<wchar_t>(CodePointOfByte(static_cast<unsigned char>(byte))));
        }
        return made;
    }();
    return cells;
}

}  // namespace

void DrawRow(int row, std::string_view bytes) {
    const auto& cellOf = CellOfEachByte();
    std::array<cchar_t, kMaxRowCells> cells;
    // Bytes past the array's end are dropped, and cells past count stay unset and are not passed
    // on.
    auto count = std::min(bytes.size(), cells.size());
    for (std::size_t column = 0; column < count; ++column)
        cells[column] = cellOf[static_cast<unsigned char>(bytes[column])];
    mvadd_wchnstr(row, 0, cells.data(), static_cast<int>(count));
}

void DrawTitleLine(const Layout& layout, std::string_view title, bool running, bool withHint) {
    attrset(running ? (A_REVERSE | A_BOLD) : A_REVERSE);
    // The blanks take the attributes just set, so the bar spans the full width.
    mvhline(0, 0, ' ', layout.columns);
    auto room = static_cast<std::size_t>(std::max(layout.columns - 2, 0));
    // The smaller of the two is taken off, as an unsigned room would wrap. With 80 columns room is
    // 78, and 58 beside the 20-character hint; the title then ends before column 60, where the
    // hint begins.
    if (withHint) room -= std::min(room, kCloseHint.size());
    auto shown = Showable(TitleLineText(title, room));
    mvaddnwstr(0, 1, shown.data(), static_cast<int>(shown.size()));
    if (withHint) DrawHint(0, layout);
    attrset(A_NORMAL);
}

void DrawHint(int row, const Layout& layout) {
    attrset(A_REVERSE);
    // On fewer than 20 columns the hint starts at column 0 and is cut at the right edge.
    int column = std::max(0, layout.columns - static_cast<int>(kCloseHint.size()));
    mvaddnstr(row, column, kCloseHint.data(), layout.columns - column);
    attrset(A_NORMAL);
}

void DrawReportBox(const Layout& layout, std::string_view report) {
    auto box = ReportBoxFor(layout, report);
    const int top = box.top;
    const int left = box.left;
    const int width = box.width;
    const int height = box.height;
    // Blanks the whole box first, so that the window's text does not show through.
    for (int row = 0; row < height; ++row) mvhline(top + row, left, ' ', width);
    mvhline(top, left + 1, ACS_HLINE, width - 2);
    mvhline(top + height - 1, left + 1, ACS_HLINE, width - 2);
    mvvline(top + 1, left, ACS_VLINE, height - 2);
    mvvline(top + 1, left + width - 1, ACS_VLINE, height - 2);
    mvaddch(top, left, ACS_ULCORNER);
    mvaddch(top, left + width - 1, ACS_URCORNER);
    mvaddch(top + height - 1, left, ACS_LLCORNER);
    mvaddch(top + height - 1, left + width - 1, ACS_LRCORNER);
    // Written over the top line, so it has to follow it.
    mvaddnstr(top, left + 2, kReportCaption.data(), static_cast<int>(kReportCaption.size()));

    // A negative column means that the box has no mark.
    if (box.markColumn >= 0) {
        attrset(has_colors() ? (COLOR_PAIR(kStopMarkPair) | A_BOLD) : (A_REVERSE | A_BOLD));
        mvaddnstr(box.textRow, box.markColumn, kReportStopMark.data(),
                  static_cast<int>(kReportStopMark.size()));
        attrset(A_NORMAL);
    }
    // The first line shares its row with the stop mark.
    for (std::size_t line = 0; line < box.lines.size(); ++line) {
        mvaddnstr(box.textRow + static_cast<int>(line), box.textColumn, box.lines[line].data(),
                  static_cast<int>(box.lines[line].size()));
    }
    attrset(A_REVERSE | A_BOLD);
    mvaddnstr(box.buttonRow, box.buttonColumn, kReportButton.data(),
              static_cast<int>(kReportButton.size()));
    attrset(A_NORMAL);
}

}  // namespace console
