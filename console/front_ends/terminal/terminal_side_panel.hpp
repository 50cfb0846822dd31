// The panel that a wide terminal shows to the right of the window, shown and hidden with F2: the
// rows of side_panel_rows.hpp, drawn with ncursesw.
#pragma once

#include <cstdint>
#include <vector>

#include "side_panel_rows.hpp"
#include "side_picture.hpp"

namespace console {

// Whether a key as ncursesw decodes it is the one that shows and hides the panel.
bool IsSidePanelKey(bool isKeyCode, std::uint32_t code);

enum class PanelShown : unsigned char { nothing, hint, panel };

// Where the terminal's cell is not known, which no character of the panel is.
inline constexpr wchar_t kUnknownCell = L'\0';

struct SidePanel {
    const PictureSource* source = nullptr;  // null: there is nothing to draw
    bool wanted = true;                     // F2 hides and shows it
    PanelShown shown = PanelShown::nothing;
    std::uint64_t drawnVersion = 0;
    int drawnRows = 0;
    int drawnColumns = 0;
    // The panel's cells as the terminal shows them, so that a drawing sends only the cells that
    // differ; and as the picture makes them, written over at each drawing. Both keep their
    // storage from one drawing to the next.
    std::vector<PanelRow> drawnCells;
    std::vector<PanelRow> madeCells;
};

// Shows a hidden panel or hides a shown one; false when there is no picture to show.
bool ToggleSidePanel(SidePanel& panel);

// Brings the panel on a terminal of `rows` × `columns` up to date: the panel when it fits and is
// wanted, the hint that F2 shows it when it fits and is hidden, and nothing otherwise. `fresh`:
// the terminal was erased. The window's lines never move the panel: with the panel shown they
// move up beside it (shown_window.hpp).
void DrawSidePanel(SidePanel& panel, int rows, int columns, bool fresh);

}  // namespace console
