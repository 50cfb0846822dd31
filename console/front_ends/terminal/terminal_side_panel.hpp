// The panel that a wide terminal shows to the right of the window, shown and hidden with F2: the
// rows of side_panel_rows.hpp, drawn with ncursesw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame_pacer.hpp"
#include "side_panel_rows.hpp"
#include "side_picture.hpp"

namespace console {

// The clock is read only for a displaced panel, at every look, so that a terminal without one
// pays nothing.
inline constexpr FramePacer kMendPacing{40, 1};

// Whether a key as ncursesw decodes it is the one that shows and hides the panel.
bool IsSidePanelKey(bool isKeyCode, std::uint32_t code);

enum class PanelShown : unsigned char { nothing, hint, panel };

struct SidePanel {
    const PictureSource* source = nullptr;  // null: there is nothing to draw
    bool wanted = true;                     // F2 hides and shows it
    PanelShown shown = PanelShown::nothing;
    bool damaged = false;  // the window's lines moved up, and the panel's rows with them
    std::uint64_t drawnVersion = 0;
    int drawnRows = 0;
    int drawnColumns = 0;
    // The panel's rows as the terminal shows them, moved up with the window's lines, so that a
    // drawing redraws only the rows that differ.
    std::vector<std::wstring> drawnLines;
    FramePacer mending = kMendPacing;  // a displaced panel is mended a few times a second
};

// Shows a hidden panel or hides a shown one; false when there is no picture to show.
bool ToggleSidePanel(SidePanel& panel);

// The terminal's rows `top` to `bottom` were moved up by `lines`, the panel's with them.
void SidePanelScrolled(SidePanel& panel, int top, int bottom, int lines);

// Brings the panel on a terminal of `rows` × `columns` up to date: the panel when it fits and is
// wanted, the hint that F2 shows it when it fits and is hidden, and nothing otherwise. `fresh`:
// the terminal was erased. `waiting`: a wait for a key follows, so a panel that the window's
// moving lines displaced is mended now; while output runs it is mended a few times a second.
void DrawSidePanel(SidePanel& panel, int rows, int columns, bool fresh, bool waiting);

}  // namespace console
