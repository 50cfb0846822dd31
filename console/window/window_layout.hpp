// Where the console's window goes on a grid of characters of a given size (a terminal, a console
// window), and which part of the 80×25 screen is in view. Plain arithmetic, so that it can be
// tested without either.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "screen.hpp"

namespace console {

// The size of the grid the window is drawn on.
struct GridSize {
    int rows = 0;
    int columns = 0;
};

// The window while the program runs, after its normal end, and with the run-time error report.
enum class WindowMode : unsigned char { running, inactive, report };

struct Layout {
    bool titled = false;  // a title line stands above the console's lines
    int top = 0;          // the terminal row of the view's first line
    int rows = 0;         // how many console lines are in view
    int columns = 0;      // how many console columns are in view

    bool operator==(const Layout&) const = default;
};

struct View {
    int line = 0;    // the first console line in view
    int column = 0;  // the first console column in view
};

Layout LayoutFor(int terminalRows, int terminalColumns);
inline Layout LayoutFor(GridSize size) {
    return LayoutFor(size.rows, size.columns);
}

// Keeps `view` inside the screen and moves it just enough to show the cursor.
View FollowCursor(View view, const Layout& layout, int cursorLine, int cursorColumn);

// Keeps `view` inside the screen.
View ClampView(View view, const Layout& layout);

// A step of the cursor keys through the screen of an ended window.
enum class ViewStep : unsigned char { up, down, left, right, pageUp, pageDown, home, end };

// `view` moved by `step` (a page is the rows in view), not yet kept inside the screen.
View ScrolledView(View view, ViewStep step, const Layout& layout);

// A title cut to `room` characters: a title that does not fit keeps its start and its end,
// which name the window's state and the program, with "..." between them.
std::string ShortenedTitle(std::string_view title, std::size_t room);

// The title's characters as the title line shows them: like the screen's bytes, each byte of the
// title is one character of the console's character set, and every one of them takes one column;
// a control character shows as '?'. Cut to `room` columns as ShortenedTitle cuts.
std::wstring TitleLineText(std::string_view title, std::size_t room);

// The same characters for the terminal's own title, in UTF-8.
std::string TerminalTitleText(std::string_view title);

// The screen's lines as UTF-8 text, each without its trailing blanks and ended by a newline, up
// to the last line that is not empty: what stays in the terminal after the window has gone.
std::string ScreenAsText(const Screen& screen);

}  // namespace console
