// The run-time error report's message box over the window, as every window front end draws it:
// a frame with the caption "Error", a stop mark, the report's lines and one OK button. The lines
// are the report's as the core gives them (a line before the report, an exception's message; the
// report; the place and the cause after it), each wrapped to the window's width. The box grows to
// hold them and never reaches past the window's columns or the grid's rows: on a small grid it
// leaves out its blank rows, then the stop mark, then the lines that do not fit.
#pragma once

#include <string_view>
#include <vector>

#include "window_layout.hpp"

namespace console {

struct ReportBox {
    int top = 0;  // the frame's rows and columns on the grid
    int left = 0;
    int width = 0;
    int height = 0;
    std::vector<std::string_view> lines;  // as the box shows them, each fitting its width
    int textRow = 0;  // where the first line stands; the stop mark on the same row
    int textColumn = 0;
    int markColumn = 0;  // negative: no room for the stop mark
    int buttonRow = 0;
    int buttonColumn = 0;
};

inline constexpr std::string_view kReportCaption = " Error ";
inline constexpr std::string_view kReportStopMark = " X ";
inline constexpr std::string_view kReportButton = "  OK  ";

// The box for `report` over a window laid out as `layout`.
ReportBox ReportBoxFor(const Layout& layout, std::string_view report);

}  // namespace console
