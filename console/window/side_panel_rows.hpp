// The panel drawn to the right of the window on a wide terminal or console: the side picture as
// rows of plain text, made with line characters, so that every front end that draws a panel
// draws the same one, and its shape can be tested without either.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "side_picture.hpp"

namespace console {

inline constexpr int kSidePanelLeft = 81;  // one blank column between the window and the panel
inline constexpr int kSidePanelWidth = 32;
inline constexpr int kSidePanelMinRows = 20;

// What stands at the panel's place while F2 has hidden it.
inline constexpr std::wstring_view kSidePanelHiddenHint = L" F2: tampilkan senarai ";

// Whether a panel fits beside the window on a grid of `rows` × `columns` characters.
bool SidePanelFits(int rows, int columns);

// The picture as a panel of `rows` rows draws it: with as many boxes as its rows hold, so that
// no node is left out while a row is free for it.
ChainPicture SidePanelPicture(const PictureSource& source, int rows);

// A row of the panel: one character for each of its columns.
using PanelRow = std::array<wchar_t, kSidePanelWidth>;

// The panel's rows for a panel of `rows` rows, written over `panel`, which becomes as long: the
// characters go straight into the cells, with no text built, formatted or allocated on the way,
// so that a front end that keeps its rows from one drawing to the next pays for the characters
// alone.
void WriteSidePanelRows(const ChainPicture& picture, int rows, std::vector<PanelRow>& panel);

// The same rows as text, each kSidePanelWidth characters wide.
std::vector<std::wstring> SidePanelRows(const ChainPicture& picture, int rows);

}  // namespace console
