// Paints the side picture beside the console window with curses, or a hint on the top row while
// the panel is hidden. Toggling and scrolling just set flags in SidePanel. DrawSidePanel compares
// those flags, the terminal's size and the source's version with what it last drew, and returns
// early when nothing calls for a repaint.
#define NCURSES_WIDECHAR 1

#include "terminal_side_panel.hpp"

#include <curses.h>

#include <algorithm>

namespace console {

namespace {

void DrawRow(int row, const std::wstring& text) {
    mvaddnwstr(row, kSidePanelLeft, text.c_str(), static_cast<int>(text.size()));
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

void SidePanelScrolled(SidePanel& panel) {
    if (panel.shown == PanelShown::panel) panel.damaged = true;
}

void DrawSidePanel(SidePanel& panel, int rows, int columns, bool fresh, bool waiting) {
    bool fits = panel.source != nullptr && SidePanelFits(rows, columns);
    // A terminal without room shows nothing but leaves `wanted` alone, so the panel comes back
    // once it fits.
    auto wanted = !fits ? PanelShown::nothing : panel.wanted ? PanelShown::panel : PanelShown::hint;
    bool moved = rows != panel.drawnRows || columns != panel.drawnColumns;
    // While output runs, scroll damage waits until FrameDue allows a repaint, so fast scrolling
    // need not redraw the panel for each line; a waiting program gets it mended at once.
    bool mend = panel.damaged && (waiting || FrameDue(panel.mending, SteadyMilliseconds));
    bool due = fresh || moved || wanted != panel.shown || mend ||
               (wanted == PanelShown::panel && panel.source->Version() != panel.drawnVersion);
    if (!due) return;
    if (!fresh && panel.shown != PanelShown::nothing) ClearBesideWindow(rows);
    panel.shown = wanted;
    panel.drawnRows = rows;
    panel.drawnColumns = columns;
    panel.damaged = false;
    NoteDrawn(panel.mending, SteadyMilliseconds());
    if (wanted == PanelShown::hint) DrawRow(0, std::wstring(kSidePanelHiddenHint));
    if (wanted != PanelShown::panel) return;
    panel.drawnVersion = panel.source->Version();
    // Picture(0) is asked just for its number of figures, which SidePanelBoxes needs to work out
    // the room for boxes.
    auto figures = panel.source->Picture(0).figures.size();
    auto picture = panel.source->Picture(SidePanelBoxes(rows, figures));
    auto lines = SidePanelRows(picture, rows);
    for (int row = 0; row < rows; ++row) DrawRow(row, lines[static_cast<std::size_t>(row)]);
}

}  // namespace console
