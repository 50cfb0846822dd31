// Keeps the bytes last drawn in each row and compares them with the screen, so that equal rows are
// skipped. StartAfresh empties this record, MoveShownRowsUp shifts it together with the terminal's
// rows, and DrawChangedRows brings both up to date. Record and terminal must change together, or a
// stale row would pass for a drawn one.
#define NCURSES_WIDECHAR 1

#include "shown_window.hpp"

#include <curses.h>

#include <algorithm>
#include <string_view>

#include "terminal_drawing.hpp"

namespace console {

namespace {

void MoveUp(WINDOW* window, int top, int bottom, int lines) {
    wsetscrreg(window, top, bottom);
    // wscrl moves nothing unless scrolling is allowed. It is forbidden again afterwards, so that
    // writing into the last cell cannot scroll the window.
    scrollok(window, TRUE);
    wscrl(window, lines);
    scrollok(window, FALSE);
    wsetscrreg(window, 0, getmaxy(window) - 1);
}

}  // namespace

void StartAfresh(ShownWindow& shown, const Layout& layout) {
    erase();
    if (shown.viewPart != nullptr) delwin(shown.viewPart);
    // Its changes are marked on the terminal's screen as they are made.
    shown.viewPart = derwin(stdscr, layout.rows, layout.columns, layout.top, 0);
    if (shown.viewPart != nullptr) syncok(shown.viewPart, TRUE);
    shown.layout = layout;
    // An empty string differs from a row of one column or more, so the next drawing draws every
    // row.
    shown.rows.assign(static_cast<std::size_t>(layout.rows), {});
    shown.linesMovedUp = 0;
}

int MoveShownRowsUp(ShownWindow& shown, RowsMoved moved) {
    const auto& layout = shown.layout;
    int lines = shown.linesMovedUp;
    // Reset even when nothing is moved below, so that the same lines are not counted twice.
    shown.linesMovedUp = 0;
    if (lines == 0 || layout.rows != kScreenLines || shown.rows.empty()) return 0;
    if (moved == RowsMoved::viewPart && shown.viewPart == nullptr) return 0;
    lines = std::min(lines, layout.rows);
    if (moved == RowsMoved::viewPart)
        MoveUp(shown.viewPart, 0, layout.rows - 1, lines);
    else
        MoveUp(stdscr, layout.top, layout.top + layout.rows - 1, lines);
    // With 25 rows and 3 lines, row 3 becomes row 0, and rows 22 to 24 are recorded as the blanks
    // that scrolling left there.
    std::rotate(shown.rows.begin(), shown.rows.begin() + lines, shown.rows.end());
    for (auto row = shown.rows.end() - lines; row != shown.rows.end(); ++row)
        row->assign(static_cast<std::size_t>(layout.columns), ' ');
    return lines;
}

void DrawChangedRows(ShownWindow& shown, const Screen& screen) {
    const auto& layout = shown.layout;
    for (int row = 0; row < layout.rows; ++row) {
        const auto& line = LineCells(screen, shown.view.line + row);
        std::string_view wanted(reinterpret_cast<const char*>(line.data()) + shown.view.column,
                                static_cast<std::size_t>(layout.columns));
        auto& drawn = shown.rows[static_cast<std::size_t>(row)];
        if (drawn == wanted) continue;
        DrawRow(layout.top + row, wanted);
        drawn.assign(wanted);
    }
}

}  // namespace console
