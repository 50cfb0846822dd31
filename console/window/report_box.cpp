#include "report_box.hpp"

#include <algorithm>

namespace console {

namespace {

// The frame, the stop mark and the blanks around the lines; on a narrow window only the frame
// and a blank each side.
constexpr int kMargins = 12;
constexpr int kMarkedTextOffset = 8;
constexpr int kNarrowMargins = 4;
constexpr int kNarrowestMarkedText = 20;
// The frame's rows, the blank ones around the lines and the button's: all of them, and without
// the blank ones.
constexpr int kFrameRows = 6;
constexpr int kTightFrameRows = 3;
constexpr std::string_view kReportStart = "Runtime error ";

// One line wrapped to `room` columns, at a blank where there is one.
void AddWrapped(std::vector<std::string_view>& lines, std::string_view line, std::size_t room) {
    do {
        auto cut = line.size() <= room ? line.size() : line.rfind(' ', room);
        if (cut == 0 || cut == std::string_view::npos) cut = std::min(room, line.size());
        lines.push_back(line.substr(0, cut));
        line.remove_prefix(cut);
        if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    } while (!line.empty());
}

// The report's lines wrapped to `room`; `reportAt` is where the report line itself begins.
std::vector<std::string_view> WrappedLines(std::string_view report, std::size_t room,
                                           std::size_t& reportAt) {
    std::vector<std::string_view> lines;
    reportAt = 0;
    for (std::size_t start = 0; start <= report.size();) {
        auto end = std::min(report.find('\n', start), report.size());
        auto line = report.substr(start, end - start);
        if (line.starts_with(kReportStart)) reportAt = lines.size();
        AddWrapped(lines, line, room);
        start = end + 1;
    }
    return lines;
}

// Leaves out what does not fit into `rows`: the lines before the report first, then the last.
void KeepWhatFits(std::vector<std::string_view>& lines, std::size_t reportAt, std::size_t rows) {
    auto before = std::min(reportAt, lines.size() > rows ? lines.size() - rows : 0);
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
    if (lines.size() > rows) lines.resize(rows);
}

}  // namespace

ReportBox ReportBoxFor(const Layout& layout, std::string_view report) {
    ReportBox box;
    const int columns = std::max(layout.columns, kNarrowMargins + 1);
    bool marked = columns - kMargins >= kNarrowestMarkedText;
    int margins = marked ? kMargins : kNarrowMargins;
    std::size_t reportAt = 0;
    box.lines = WrappedLines(report, static_cast<std::size_t>(columns - margins), reportAt);
    const int gridRows = std::max(layout.top + layout.rows, kTightFrameRows + 1);
    int frameRows =
        static_cast<int>(box.lines.size()) + kFrameRows <= gridRows ? kFrameRows : kTightFrameRows;
    KeepWhatFits(box.lines, reportAt, static_cast<std::size_t>(gridRows - frameRows));
    std::size_t longest = 0;
    for (auto line : box.lines) longest = std::max(longest, line.size());
    box.width =
        std::max(static_cast<int>(longest), static_cast<int>(kReportButton.size())) + margins;
    box.height = frameRows + static_cast<int>(box.lines.size());
    box.left = std::max(0, (columns - box.width) / 2);
    // Over the window's rows where it fits there, else from the grid's top.
    int room = box.height <= layout.rows ? layout.rows : gridRows;
    int first = box.height <= layout.rows ? layout.top : 0;
    box.top = first + std::max(0, (room - box.height) / 2);
    bool tight = frameRows == kTightFrameRows;
    box.textRow = box.top + (tight ? 1 : 2);
    box.textColumn = box.left + (marked ? kMarkedTextOffset : kNarrowMargins / 2);
    box.markColumn = marked ? box.left + 3 : -1;
    box.buttonRow = box.textRow + static_cast<int>(box.lines.size()) + (tight ? 0 : 1);
    box.buttonColumn = box.left + (box.width - static_cast<int>(kReportButton.size())) / 2;
    return box;
}

}  // namespace console
