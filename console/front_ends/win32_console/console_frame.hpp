// One picture of the whole console window as its cells, made from plain values: the title line,
// the part of the screen in view, the side panel's rows, the close hint and the run-time error
// report's box, laid out as on a terminal of the same size (window_layout.hpp). The front end
// writes it to its screen buffer; made without a console, it can be tested without one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen.hpp"
#include "window_layout.hpp"

namespace console {

// The console's colour attributes (as wincon.h numbers them): a foreground in the low four bits,
// a background in the next four.
inline constexpr std::uint16_t kPlainCell = 0x07;      // light grey on black
inline constexpr std::uint16_t kRunningTitle = 0xF0;   // black on white: the program runs
inline constexpr std::uint16_t kInactiveTitle = 0x70;  // black on grey
inline constexpr std::uint16_t kStopMark = 0x4F;       // white on red
inline constexpr std::uint16_t kReportButtonCell = 0xF0;

struct Cell {
    wchar_t character = L' ';
    std::uint16_t attributes = kPlainCell;

    bool operator==(const Cell&) const = default;
};

struct Frame {
    int rows = 0;
    int columns = 0;
    std::vector<Cell> cells;  // row by row

    bool operator==(const Frame&) const = default;
};

struct FrameContent {
    Layout layout;
    View view;
    const Screen* screen = nullptr;
    std::string title;  // in the console's characters
    WindowMode mode = WindowMode::running;
    std::string_view report;               // in WindowMode::report
    std::vector<std::wstring> besideRows;  // what stands right of the window, from the top
};

// The frame of a console window of `rows` × `columns` characters.
Frame ComposeFrame(const FrameContent& content, int rows, int columns);

// The characters of one row of a frame, as text.
std::wstring RowText(const Frame& frame, int row);

}  // namespace console
