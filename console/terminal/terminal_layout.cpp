/*
 * Fits the fixed-size console screen into a terminal of any size: LayoutFor decides how much of it
 * shows, FollowCursor and ClampView which part.
 */
#include "terminal_layout.hpp"

#include <algorithm>
#include <string_view>

#include "screen.hpp"

namespace console {

Layout LayoutFor(int terminalRows, int terminalColumns) {
    Layout layout;
    layout.titled = terminalRows > kScreenLines;
    layout.top = layout.titled ? 1 : 0;
    layout.rows = std::clamp(terminalRows - layout.top, 0, kScreenLines);
    layout.columns = std::clamp(terminalColumns, 0, kScreenColumns);
    return layout;
}

View ClampView(View view, const Layout& layout) {
    // Taking at least 1 keeps the view on an existing line even when the layout has no rows.
    view.line = std::clamp(view.line, 0, kScreenLines - std::max(layout.rows, 1));
    view.column = std::clamp(view.column, 0, kScreenColumns - std::max(layout.columns, 1));
    return view;
}

View FollowCursor(View view, const Layout& layout, int cursorLine, int cursorColumn) {
    if (cursorLine < view.line) view.line = cursorLine;
    if (cursorLine >= view.line + layout.rows) view.line = cursorLine - layout.rows + 1;
    if (cursorColumn < view.column) view.column = cursorColumn;
    if (cursorColumn >= view.column + layout.columns) {
        view.column = cursorColumn - layout.columns + 1;
    }
    return ClampView(view, layout);
}

std::string ShortenedTitle(const std::string& title, std::size_t room) {
    constexpr std::string_view kEllipsis = "...";
    if (title.size() <= room) return title;
    if (room <= kEllipsis.size()) return title.substr(0, room);
    // The tail gets about twice the head: room 12 leaves 9 beside the ellipsis, 3 for the head and
    // 6 for the tail.
    auto head = (room - kEllipsis.size()) / 3;
    auto tail = room - kEllipsis.size() - head;
    return title.substr(0, head) + std::string(kEllipsis) + title.substr(title.size() - tail);
}

}  // namespace console
