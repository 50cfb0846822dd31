#define NCURSES_WIDECHAR 1

#include "terminal_drawing.hpp"

#include <curses.h>

#include <algorithm>
#include <array>
#include <vector>

#include "charset.hpp"

namespace console {

namespace {
constexpr std::string_view kCloseHint = " Esc: tutup jendela ";
constexpr std::string_view kReportCaption = " Error ";
constexpr std::size_t kMaxRowCells = 256;  // wider than any row of the view
}  // namespace

namespace {

// ncursesw's cell for each byte, made once, so that a row is drawn as a copy of cells rather than
// as characters that ncurses measures and converts one by one (most of a long run's drawing).
const std::array<cchar_t, 256>& CellOfEachByte() {
    static const auto cells = [] {
        std::array<cchar_t, 256> made{};
        for (unsigned byte = 0; byte < made.size(); ++byte) {
            wchar_t text[2] = {
                static_cast<wchar_t>(CodePointOfByte(static_cast<unsigned char>(byte))), L'\0'};
            setcchar(&made[byte], text, A_NORMAL, 0, nullptr);
        }
        return made;
    }();
    return cells;
}

}  // namespace

void DrawRow(int row, std::string_view bytes) {
    const auto& cellOf = CellOfEachByte();
    std::array<cchar_t, kMaxRowCells> cells;
    auto count = std::min(bytes.size(), cells.size());
    for (std::size_t column = 0; column < count; ++column)
        cells[column] = cellOf[static_cast<unsigned char>(bytes[column])];
    mvadd_wchnstr(row, 0, cells.data(), static_cast<int>(count));
}

void DrawTitleLine(const Layout& layout, const std::string& title, bool running, bool withHint) {
    attrset(running ? (A_REVERSE | A_BOLD) : A_REVERSE);
    mvhline(0, 0, ' ', layout.columns);
    auto room = static_cast<std::size_t>(std::max(layout.columns - 2, 0));
    if (withHint) room -= std::min(room, kCloseHint.size());
    auto shown = TitleLineText(title, room);
    mvaddnwstr(0, 1, shown.data(), static_cast<int>(shown.size()));
    if (withHint) DrawHint(0, layout);
    attrset(A_NORMAL);
}

void DrawHint(int row, const Layout& layout) {
    attrset(A_REVERSE);
    int column = std::max(0, layout.columns - static_cast<int>(kCloseHint.size()));
    mvaddnstr(row, column, kCloseHint.data(), layout.columns - column);
    attrset(A_NORMAL);
}

namespace {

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

void DrawReportBox(const Layout& layout, std::string_view report) {
    constexpr int kMargins = 12;  // the frame, the stop mark and the blanks around the lines
    auto room = static_cast<std::size_t>(std::max(layout.columns - kMargins, 20));
    auto lines = ReportBoxLines(report, room);
    std::size_t longest = 0;
    for (auto line : lines) longest = std::max(longest, line.size());
    const int width = static_cast<int>(longest) + kMargins;
    const int height = 6 + static_cast<int>(lines.size());
    const int left = std::max(0, (layout.columns - width) / 2);
    const int top = layout.top + std::max(0, (layout.rows - height) / 2);
    for (int row = 0; row < height; ++row) mvhline(top + row, left, ' ', width);
    mvhline(top, left + 1, ACS_HLINE, width - 2);
    mvhline(top + height - 1, left + 1, ACS_HLINE, width - 2);
    mvvline(top + 1, left, ACS_VLINE, height - 2);
    mvvline(top + 1, left + width - 1, ACS_VLINE, height - 2);
    mvaddch(top, left, ACS_ULCORNER);
    mvaddch(top, left + width - 1, ACS_URCORNER);
    mvaddch(top + height - 1, left, ACS_LLCORNER);
    mvaddch(top + height - 1, left + width - 1, ACS_LRCORNER);
    mvaddnstr(top, left + 2, kReportCaption.data(), static_cast<int>(kReportCaption.size()));

    attrset(has_colors() ? (COLOR_PAIR(kStopMarkPair) | A_BOLD) : (A_REVERSE | A_BOLD));
    mvaddstr(top + 2, left + 3, " X ");
    attrset(A_NORMAL);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        mvaddnstr(top + 2 + static_cast<int>(line), left + 8, lines[line].data(),
                  static_cast<int>(lines[line].size()));
    }
    attrset(A_REVERSE | A_BOLD);
    mvaddstr(top + 3 + static_cast<int>(lines.size()), left + (width - 6) / 2, "  OK  ");
    attrset(A_NORMAL);
}

}  // namespace console
