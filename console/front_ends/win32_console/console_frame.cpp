/*
 * Builds a window's picture as a grid of cells, in layers: the title line, the screen in view, the
 * rows beside it, the close hint and the report box. Each layer is painted over what is there
 * already, so the report box, painted last, covers the others. The layers write through one
 * painter that clips at the frame's edges, so a box or row that reaches past a small window is cut
 * off there.
 */
#include "console_frame.hpp"

#include <algorithm>

#include "charset.hpp"
#include "report_box.hpp"
#include "side_panel_rows.hpp"

namespace console {

namespace {

constexpr std::wstring_view kCloseHint = L" Esc: tutup jendela ";

// A report's bytes as the wide characters a cell holds, each byte one character.
std::wstring Wide(std::string_view text) {
    // The step through unsigned char matters where char is signed: byte 0xE9 would otherwise be
    // sign-extended to 0xFFE9 instead of becoming 0x00E9.
    std::wstring wide;
    for (char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

class Painter {
  public:
    explicit Painter(Frame& frame) : frame_(frame) {}

    // A row outside the frame is skipped whole. Characters left of column 0 are not drawn but
    // still move the column on, so text put at column -2 shows from its third character.
    void Put(int row, int column, std::wstring_view text, std::uint16_t attributes = kPlainCell) {
        if (row < 0 || row >= frame_.rows) return;
        for (auto character : text) {
            if (column >= frame_.columns) return;
            if (column >= 0) At(row, column) = {character, attributes};
            ++column;
        }
    }

    // Callers pass widths such as `width - 2`, which can drop below zero; the clamp comes before
    // the cast, which would turn -1 into a huge length.
    void Fill(int row, int column, int count, wchar_t character, std::uint16_t attributes) {
        Put(row, column, std::wstring(static_cast<std::size_t>(std::max(count, 0)), character),
            attributes);
    }

  private:
    // Checks nothing: row and column must already lie inside the frame, as Put makes sure.
    Cell& At(int row, int column) {
        return frame_.cells[static_cast<std::size_t>(row * frame_.columns + column)];
    }

    Frame& frame_;
};

void PaintTitleLine(Painter& paint, const FrameContent& content) {
    const auto& layout = content.layout;
    // A window with a report up takes the inactive colours too, but gets no close hint.
    auto attributes = content.mode == WindowMode::running ? kRunningTitle : kInactiveTitle;
    bool withHint = content.mode == WindowMode::inactive;
    paint.Fill(0, 0, layout.columns, L' ', attributes);
    // A column stays free at each side of the title: 80 columns leave 78, and 58 beside the
    // 20-character hint. The subtraction takes at most what is there, since an unsigned room below
    // zero would wrap round.
    auto room = static_cast<std::size_t>(std::max(layout.columns - 2, 0));
    if (withHint) room -= std::min(room, kCloseHint.size());
    paint.Put(0, 1, TitleLineText(content.title, room), attributes);
    if (withHint) {
        auto column = std::max(0, layout.columns - static_cast<int>(kCloseHint.size()));
        // In a window narrower than the hint the column is 0 and the hint is cut at the right: 12
        // columns show its first 12 characters.
        paint.Put(0, column,
                  kCloseHint.substr(0, static_cast<std::size_t>(layout.columns - column)),
                  kInactiveTitle);
    }
}

void PaintScreen(Painter& paint, const FrameContent& content) {
    const auto& layout = content.layout;
    std::wstring row(static_cast<std::size_t>(layout.columns), L' ');
    for (int line = 0; line < layout.rows; ++line) {
        // The screen pointer must be set, and the view's line and column plus the layout's size
        // must stay within the screen: the painter clips only where cells are written, not where
        // they are read.
        const auto& cells = LineCells(*content.screen, content.view.line + line);
        for (int column = 0; column < layout.columns; ++column) {
            auto byte = cells[static_cast<std::size_t>(content.view.column + column)];
            row[static_cast<std::size_t>(column)] = static_cast<wchar_t>(CodePointOfByte(byte));
        }
        paint.Put(layout.top + line, 0, row);
    }
}

// For a window without a title line: the hint covers the right end of the screen's last visible
// row, so it has to be painted after the screen.
void PaintHintBelow(Painter& paint, const Layout& layout) {
    auto column = std::max(0, layout.columns - static_cast<int>(kCloseHint.size()));
    paint.Put(layout.top + layout.rows - 1, column,
              kCloseHint.substr(0, static_cast<std::size_t>(layout.columns - column)),
              kInactiveTitle);
}

// The report's box, as report_box.hpp lays it out, in the console's box characters.
void PaintReportBox(Painter& paint, const Layout& layout, std::string_view report) {
    auto box = ReportBoxFor(layout, report);
    const int top = box.top;
    const int left = box.left;
    const int width = box.width;
    const int height = box.height;
    // Blanks the whole box first, so that no screen text shows through between the report's lines.
    for (int row = 0; row < height; ++row) paint.Fill(top + row, left, width, L' ', kPlainCell);
    paint.Fill(top, left + 1, width - 2, L'\u2500', kPlainCell);
    paint.Fill(top + height - 1, left + 1, width - 2, L'\u2500', kPlainCell);
    for (int row = 1; row < height - 1; ++row) {
        paint.Put(top + row, left, L"\u2502");
        paint.Put(top + row, left + width - 1, L"\u2502");
    }
    paint.Put(top, left, L"\u250c");
    paint.Put(top, left + width - 1, L"\u2510");
    paint.Put(top + height - 1, left, L"\u2514");
    paint.Put(top + height - 1, left + width - 1, L"\u2518");
    // Written over the top edge, so it must follow the line drawn there.
    paint.Put(top, left + 2, Wide(kReportCaption));
    // A negative mark column means that the box has no stop mark.
    if (box.markColumn >= 0)
        paint.Put(box.textRow, box.markColumn, Wide(kReportStopMark), kStopMark);
    for (std::size_t line = 0; line < box.lines.size(); ++line)
        paint.Put(box.textRow + static_cast<int>(line), box.textColumn, Wide(box.lines[line]));
    paint.Put(box.buttonRow, box.buttonColumn, Wide(kReportButton), kReportButtonCell);
}

}  // namespace

Frame ComposeFrame(const FrameContent& content, int rows, int columns) {
    Frame frame{rows, columns, std::vector<Cell>(static_cast<std::size_t>(rows * columns))};
    Painter paint(frame);
    const auto& layout = content.layout;
    if (layout.titled) PaintTitleLine(paint, content);
    PaintScreen(paint, content);
    // The rows start at the frame's top, not at the layout's, and are cut or vanish when the frame
    // ends before the panel does.
    for (std::size_t row = 0; row < content.besideRows.size(); ++row)
        paint.Put(static_cast<int>(row), kSidePanelLeft, content.besideRows[row]);
    if (content.mode == WindowMode::inactive && !layout.titled) PaintHintBelow(paint, layout);
    if (content.mode == WindowMode::report) PaintReportBox(paint, layout, content.report);
    return frame;
}

// The row must exist in the frame. Trailing blanks are kept, so the text is as long as the frame
// is wide.
std::wstring RowText(const Frame& frame, int row) {
    std::wstring text;
    for (int column = 0; column < frame.columns; ++column)
        text.push_back(
            frame.cells[static_cast<std::size_t>(row * frame.columns + column)].character);
    return text;
}

}  // namespace console
