/*
 * Works out where the window and its view stand on a grid, and turns titles and the screen into
 * text. Nothing here keeps state: a Layout from LayoutFor goes with the current View into
 * FollowCursor or ScrolledView, and the caller keeps the View that comes back. FollowCursor clamps
 * its result itself, while one from ScrolledView may lie outside the screen until ClampView has
 * had it.
 */
#include "window_layout.hpp"

#include <algorithm>
#include <string_view>

#include "charset.hpp"
#include "screen.hpp"

namespace console {

Layout LayoutFor(int terminalRows, int terminalColumns) {
    Layout layout;
    // The title gets only a row the screen can spare: 26 rows give a title and 25 lines below it,
    // 25 rows give the lines alone.
    layout.titled = terminalRows > kScreenLines;
    layout.top = layout.titled ? 1 : 0;
    layout.rows = std::clamp(terminalRows - layout.top, 0, kScreenLines);
    layout.columns = std::clamp(terminalColumns, 0, kScreenColumns);
    return layout;
}

View ClampView(View view, const Layout& layout) {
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

View ScrolledView(View view, ViewStep step, const Layout& layout) {
    switch (step) {
        case ViewStep::up:
            --view.line;
            break;
        case ViewStep::down:
            ++view.line;
            break;
        case ViewStep::left:
            --view.column;
            break;
        case ViewStep::right:
            ++view.column;
            break;
        case ViewStep::pageUp:
            view.line -= layout.rows;
            break;
        case ViewStep::pageDown:
            view.line += layout.rows;
            break;
        case ViewStep::home:
            view = {};
            break;
        case ViewStep::end:
            // One past the last line, which ClampView brings back to the last full page; the
            // column stays, unlike at home.
            view.line = kScreenLines;
            break;
    }
    return view;
}

std::string ShortenedTitle(std::string_view title, std::size_t room) {
    constexpr std::string_view kEllipsis = "...";
    if (title.size() <= room) return std::string(title);
    if (room <= kEllipsis.size()) return std::string(title.substr(0, room));
    // A third of what the dots leave goes to the start: room 20 leaves 17, so 5 characters of head
    // and 12 of tail.
    auto head = (room - kEllipsis.size()) / 3;
    auto tail = room - kEllipsis.size() - head;
    std::string shortened(title.substr(0, head));
    shortened += kEllipsis;
    shortened += title.substr(title.size() - tail);
    return shortened;
}

namespace {

// Bytes the character set leaves to the terminal's control would reach it as commands.
bool IsControl(unsigned char byte) {
    return byte < 32 || byte == 127;
}

}  // namespace

std::wstring TitleLineText(std::string_view title, std::size_t room) {
    std::wstring text;
    for (char c : ShortenedTitle(title, room)) {
        auto byte = static_cast<unsigned char>(c);
        // Each byte gives exactly one wide character, so the cut made in bytes also holds in
        // columns.
        text.push_back(IsControl(byte) ? L'?' : static_cast<wchar_t>(CodePointOfByte(byte)));
    }
    return text;
}

std::string TerminalTitleText(std::string_view title) {
    std::string text;
    for (char c : title) {
        auto byte = static_cast<unsigned char>(c);
        text += IsControl(byte) ? std::string("?") : Utf8OfByte(byte);
    }
    return text;
}

std::string ScreenAsText(const Screen& screen) {
    std::string text;
    std::size_t kept = 0;  // the length of text up to its last line that is not empty
    for (int number = 0; number < kScreenLines; ++number) {
        const auto& line = LineCells(screen, number);
        auto end = line.end();
        while (end != line.begin() && *(end - 1) == ' ') --end;
        for (auto cell = line.begin(); cell != end; ++cell) text += Utf8OfByte(*cell);
        text.push_back('\n');
        // Blank lines between filled ones stay, as a later filled line moves this mark past them;
        // those at the end are cut, and a blank screen gives an empty text.
        if (end != line.begin()) kept = text.size();
    }
    text.resize(kept);
    return text;
}

}  // namespace console
