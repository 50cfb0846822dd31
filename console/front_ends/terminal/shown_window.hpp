// What the terminal shows of the window, so that a drawing sends only the rows that changed, and
// moves the shown rows up as the screen moved up instead of drawing them again.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>
#include <vector>

#include "screen.hpp"
#include "window_layout.hpp"

namespace console {

struct ShownWindow {
    Layout layout;                  // the layout the terminal was last drawn in
    std::vector<std::string> rows;  // what each row of the view shows; empty: not known
    View view;                      // the part of the screen in view
    int linesMovedUp = 0;           // the screen's moves up since the last drawing
    // The part of the terminal's screen that shows the view, made with the layout, so that the
    // view's rows can move up without what stands beside them; null when ncurses could not make
    // it.
    WINDOW* viewPart = nullptr;
};

// What moves up with the screen's lines: the terminal's whole rows, which the terminal itself
// can move, or the view's part of them alone, what stands beside the view staying in its place.
enum class RowsMoved : unsigned char { whole, viewPart };

// Erases the terminal and forgets what it showed, for a drawing in `layout`.
void StartAfresh(ShownWindow& shown, const Layout& layout);

// With all 25 lines in view, moves the shown rows up by the lines the screen moved up since the
// last drawing, so that only the new bottom lines are drawn; the lines it moved them by, 0 when
// it did not (and the rows that then differ are drawn again).
int MoveShownRowsUp(ShownWindow& shown, RowsMoved moved);

// Draws the rows of the view that do not show what `screen` holds.
void DrawChangedRows(ShownWindow& shown, const Screen& screen);

}  // namespace console
