#define NCURSES_WIDECHAR 1

#include "terminal_side_panel.hpp"

#include <curses.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "terminal_charset.hpp"

namespace console {

namespace {

// ncursesw's cell for a character of the panel. The panel has few distinct characters (line
// characters, digits, letters), each one column wide: cells made once for each are copied into a
// row, rather than characters that ncursesw measures and converts one by one at every drawing.
const cchar_t& CellOf(wchar_t character) {
    // Never destroyed: the end of a run that ends through the process's exit draws after the exit
    // handlers registered during the run, destructors of such statics among them, have run.
    static auto& cells = *new std::unordered_map<wchar_t, cchar_t>;
    auto [place, added] = cells.try_emplace(character);
    if (added) place->second = CellShowing(character);
    return place->second;
}

void DrawRow(int row, const std::wstring& text) {
    std::array<cchar_t, kSidePanelWidth> cells;
    auto count = std::min(text.size(), cells.size());
    for (std::size_t column = 0; column < count; ++column) cells[column] = CellOf(text[column]);
    mvadd_wchnstr(row, kSidePanelLeft, cells.data(), static_cast<int>(count));
}

void ClearBesideWindow(int rows) {
    for (int row = 0; row < rows; ++row) {
        move(row, kSidePanelLeft - 1);
        clrtoeol();
    }
}

}  // namespace

bool IsSidePanelKey(bool isKeyCode, std::uint32_t code) {
    return isKeyCode && code == static_cast<std::uint32_t>(KEY_F(2));
}

bool ToggleSidePanel(SidePanel& panel) {
    if (panel.source == nullptr) return false;
    panel.wanted = !panel.wanted;
    return true;
}

void SidePanelScrolled(SidePanel& panel, int top, int bottom, int lines) {
    if (panel.shown != PanelShown::panel) return;
    panel.damaged = true;
    auto& drawn = panel.drawnLines;
    if (top < 0 || bottom < top || bottom >= static_cast<int>(drawn.size())) {
        drawn.clear();  // every row is drawn again
        return;
    }
    lines = std::min(lines, bottom - top + 1);
    auto first = drawn.begin() + top;
    auto last = drawn.begin() + bottom + 1;
    std::rotate(first, first + lines, last);
    // The rows moved in are blank, as the terminal moves them in.
    std::fill(last - lines, last, std::wstring(kSidePanelWidth, L' '));
}

void DrawSidePanel(SidePanel& panel, int rows, int columns, bool fresh, bool waiting) {
    bool fits = panel.source != nullptr && SidePanelFits(rows, columns);
    auto wanted = !fits ? PanelShown::nothing : panel.wanted ? PanelShown::panel : PanelShown::hint;
    bool moved = rows != panel.drawnRows || columns != panel.drawnColumns;
    bool mend = panel.damaged && (waiting || FrameDue(panel.mending, SteadyMilliseconds));
    bool due = fresh || moved || wanted != panel.shown || mend ||
               (wanted == PanelShown::panel && panel.source->Version() != panel.drawnVersion);
    if (!due) return;
    // Otherwise the rows that differ from what the terminal shows are enough.
    bool whole = fresh || moved || wanted != panel.shown;
    if (whole) {
        if (!fresh && panel.shown != PanelShown::nothing) ClearBesideWindow(rows);
        panel.drawnLines.clear();
    }
    panel.shown = wanted;
    panel.drawnRows = rows;
    panel.drawnColumns = columns;
    panel.damaged = false;
    NoteDrawn(panel.mending, SteadyMilliseconds());
    if (wanted == PanelShown::hint) DrawRow(0, std::wstring(kSidePanelHiddenHint));
    if (wanted != PanelShown::panel) return;
    panel.drawnVersion = panel.source->Version();
    auto lines = SidePanelRows(SidePanelPicture(*panel.source, rows), rows);
    panel.drawnLines.resize(lines.size());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        auto& drawn = panel.drawnLines[row];
        if (lines[row] == drawn) continue;  // every row is the panel's whole width
        DrawRow(static_cast<int>(row), lines[row]);
        drawn = std::move(lines[row]);
    }
}

}  // namespace console
