#include "report_box.hpp"

#include <algorithm>

namespace console {

namespace {

constexpr int kMargins = 12;  // the frame, the stop mark and the blanks around the lines
constexpr int kNarrowestText = 20;

// The report's lines as the box shows them: the report itself on its last line, and a line
// before it (an exception's message) wrapped to `room` columns, at a blank where there is one.
std::vector<std::string_view> ReportBoxLines(std::string_view report, std::size_t room) {
    std::vector<std::string_view> lines;
    auto end = report.rfind('\n');
    if (end != std::string_view::npos) {
        for (auto detail = report.substr(0, end); !detail.empty();) {
            auto cut = detail.size() <= room ? detail.size() : detail.rfind(' ', room);
            if (cut == 0 || cut == std::string_view::npos) cut = std::min(room, detail.size());
            lines.push_back(detail.substr(0, cut));
            detail.remove_prefix(cut);
            if (!detail.empty() && detail.front() == ' ') detail.remove_prefix(1);
        }
        report.remove_prefix(end + 1);
    }
    lines.push_back(report);
    return lines;
}

}  // namespace

ReportBox ReportBoxFor(const Layout& layout, std::string_view report) {
    ReportBox box;
    auto room = static_cast<std::size_t>(std::max(layout.columns - kMargins, kNarrowestText));
    box.lines = ReportBoxLines(report, room);
    std::size_t longest = 0;
    for (auto line : box.lines) longest = std::max(longest, line.size());
    box.width = static_cast<int>(longest) + kMargins;
    box.height = 6 + static_cast<int>(box.lines.size());
    box.left = std::max(0, (layout.columns - box.width) / 2);
    box.top = layout.top + std::max(0, (layout.rows - box.height) / 2);
    box.textRow = box.top + 2;
    box.markColumn = box.left + 3;
    box.textColumn = box.left + 8;
    box.buttonRow = box.top + 3 + static_cast<int>(box.lines.size());
    box.buttonColumn = box.left + (box.width - static_cast<int>(kReportButton.size())) / 2;
    return box;
}

}  // namespace console
