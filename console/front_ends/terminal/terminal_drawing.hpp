// The pieces of the window that the terminal front end draws with ncursesw, each from plain
// values: a row of cells, the title line, the close hint, the run-time error report's box.
#pragma once

#include <string>
#include <string_view>

#include "window_layout.hpp"

namespace console {

// The colour pair of the report's stop mark, set up when the terminal has colours.
inline constexpr short kStopMarkPair = 1;

// Cell bytes from the start of `row`, shown through the console's 8-bit character set.
void DrawRow(int row, std::string_view bytes);

// The title line above the window: bold while the program runs, with the close hint while the
// window is inactive.
void DrawTitleLine(const Layout& layout, std::string_view title, bool running, bool withHint);

// The hint that tells how to close an inactive window, at the right end of `row`.
void DrawHint(int row, const Layout& layout);

// A message box over the window: the caption, a stop mark, the report and one OK button. A line
// before the report (an exception's message, ended by '\n') stands above it, wrapped to the
// window's width.
void DrawReportBox(const Layout& layout, std::string_view report);

}  // namespace console
