#define NCURSES_WIDECHAR 1

#include "terminal_side_panel.hpp"

#include <curses.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "terminal_charset.hpp"

namespace console {

namespace {

// ncursesw's cell for each character of the panel, made once for each. The panel has few distinct
// characters (letters, digits, line characters), each one column wide: cells made once are copied
// into a row, rather than characters that ncursesw measures and converts one by one at every
// drawing. ASCII and the block of line characters and shapes are looked up by their code.
class CellsOfCharacters {
  public:
    const cchar_t& Of(wchar_t character) {
        auto code = static_cast<std::uint32_t>(character);
        if (code < ascii_.size()) return Made(ascii_[code], character);
        if (code - kLinesFrom < lines_.size()) return Made(lines_[code - kLinesFrom], character);
        return Made(others_[character], character);
    }

  private:
    struct Cell {
        cchar_t cell{};
        bool made = false;
    };

    static const cchar_t& Made(Cell& cell, wchar_t character) {
        if (!cell.made) {
            cell.cell = CellShowing(character);
            cell.made = true;
        }
        return cell.cell;
    }

    static constexpr std::uint32_t kLinesFrom = 0x2500;  // box drawing, blocks, geometric shapes
    std::array<Cell, 128> ascii_;
    std::array<Cell, 256> lines_;
    std::unordered_map<wchar_t, Cell> others_;
};

CellsOfCharacters& Cells() {
    // Never destroyed: the end of a run that ends through the process's exit draws after the exit
    // handlers registered during the run, destructors of such statics among them, have run.
    static auto& cells = *new CellsOfCharacters;
    return cells;
}

// Draws the characters of `wanted` that `drawn` does not show, each run of them in one call, and
// notes them as shown.
void DrawChangedCells(int row, std::wstring_view wanted, PanelRow& drawn) {
    auto& cells = Cells();
    std::array<cchar_t, kSidePanelWidth> run;
    auto count = std::min(wanted.size(), drawn.size());
    for (std::size_t column = 0; column < count;) {
        if (wanted[column] == drawn[column]) {
            ++column;
            continue;
        }
        auto start = column;
        for (; column < count && wanted[column] != drawn[column]; ++column) {
            run[column - start] = cells.Of(wanted[column]);
            drawn[column] = wanted[column];
        }
        mvadd_wchnstr(row, kSidePanelLeft + static_cast<int>(start), run.data(),
                      static_cast<int>(column - start));
    }
}

void ClearBesideWindow(int rows) {
    for (int row = 0; row < rows; ++row) {
        move(row, kSidePanelLeft - 1);
        clrtoeol();
    }
}

PanelRow UnknownRow() {
    PanelRow unknown;
    unknown.fill(kUnknownCell);
    return unknown;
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

void DrawSidePanel(SidePanel& panel, int rows, int columns, bool fresh) {
    bool fits = panel.source != nullptr && SidePanelFits(rows, columns);
    auto wanted = !fits ? PanelShown::nothing : panel.wanted ? PanelShown::panel : PanelShown::hint;
    bool moved = rows != panel.drawnRows || columns != panel.drawnColumns;
    bool whole = fresh || moved || wanted != panel.shown;
    if (!whole && (wanted != PanelShown::panel || panel.source->Version() == panel.drawnVersion)) {
        return;
    }
    // Otherwise the cells that differ from what the terminal shows are enough.
    if (whole) {
        if (!fresh && panel.shown != PanelShown::nothing) ClearBesideWindow(rows);
        panel.drawnCells.assign(static_cast<std::size_t>(std::max(rows, 1)), UnknownRow());
    }
    panel.shown = wanted;
    panel.drawnRows = rows;
    panel.drawnColumns = columns;
    if (wanted == PanelShown::hint) DrawChangedCells(0, kSidePanelHiddenHint, panel.drawnCells[0]);
    if (wanted != PanelShown::panel) return;
    panel.drawnVersion = panel.source->Version();
    auto& made = panel.madeCells;
    WriteSidePanelRows(SidePanelPicture(*panel.source, rows), rows, made);
    if (panel.drawnCells.size() < made.size()) panel.drawnCells.resize(made.size(), UnknownRow());
    for (std::size_t row = 0; row < made.size(); ++row) {
        if (made[row] == panel.drawnCells[row]) continue;
        DrawChangedCells(static_cast<int>(row), {made[row].data(), made[row].size()},
                         panel.drawnCells[row]);
    }
}

}  // namespace console
