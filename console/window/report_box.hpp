// The run-time error report's message box over the window, as every window front end draws it:
// a frame with the caption "Error", a stop mark, the report's lines and one OK button. A line
// before the report (an exception's message, ended by '\n') stands above it, wrapped to the
// window's width.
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
    std::vector<std::string_view> lines;  // the report's lines, the report itself last
    int textRow = 0;  // where the first line stands; the stop mark on the same row
    int textColumn = 0;
    int markColumn = 0;
    int buttonRow = 0;
    int buttonColumn = 0;
};

inline constexpr std::string_view kReportCaption = " Error ";
inline constexpr std::string_view kReportStopMark = " X ";
inline constexpr std::string_view kReportButton = "  OK  ";

// The box for `report` over a window laid out as `layout`.
ReportBox ReportBoxFor(const Layout& layout, std::string_view report);

}  // namespace console
