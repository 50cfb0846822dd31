#define NCURSES_WIDECHAR 1

#include "shown_window.hpp"

#include <curses.h>

#include <algorithm>
#include <string_view>

#include "terminal_drawing.hpp"

namespace console {

void StartAfresh(ShownWindow& shown, const Layout& layout) {
    erase();
    shown.layout = layout;
    shown.rows.assign(static_cast<std::size_t>(layout.rows), {});
    shown.linesMovedUp = 0;
}

int MoveShownRowsUp(ShownWindow& shown) {
    const auto& layout = shown.layout;
    int lines = shown.linesMovedUp;
    shown.linesMovedUp = 0;
    if (lines == 0 || layout.rows != kScreenLines || shown.rows.empty()) return 0;
    lines = std::min(lines, layout.rows);
    setscrreg(layout.top, layout.top + layout.rows - 1);
    scrollok(stdscr, TRUE);
    scrl(lines);
    scrollok(stdscr, FALSE);
    setscrreg(0, LINES - 1);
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
