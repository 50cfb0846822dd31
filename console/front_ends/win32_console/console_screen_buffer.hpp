// The console window's screen buffer of its own, made active for the run, and everything of the
// console that the run changes and gives back at its end: the active buffer, the input's mode,
// the title.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "console_frame.hpp"

namespace console {

struct ScreenBuffer {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE original = INVALID_HANDLE_VALUE;  // the buffer that was active before
    HANDLE own = INVALID_HANDLE_VALUE;
    DWORD originalInputMode = 0;
    std::wstring originalTitle;
    std::wstring title;  // the title last set
    Frame shown;         // what the buffer shows, as last written
    bool givenBack = false;
};

// A buffer of its own on the console of standard input and output, made active, with raw key
// input (no line editing, no echo, no Ctrl+C processing) and the window's size changes reported;
// nothing when standard input or output is no console.
std::optional<ScreenBuffer> TakeConsole();

// The size of the console's window, to which the buffer is kept; a console that cannot tell
// counts as 80 × 25.
GridSize WindowSize(ScreenBuffer& buffer);

// Writes the rows of `frame` that differ from what the buffer shows.
void ShowFrame(ScreenBuffer& buffer, const Frame& frame);

// Shows the caret at `row`, `column` of the window, or hides it.
void PlaceCaret(ScreenBuffer& buffer, bool shown, int row, int column);

// Sets the console's title, in the console's characters, when it is not the one shown.
void ShowConsoleTitle(ScreenBuffer& buffer, const std::string& title);

// Makes the buffer that was active before active again, with its input mode and title; nothing
// when that was done already.
void GiveConsoleBack(ScreenBuffer& buffer);

// Writes UTF-8 text to the buffer that was active before, once it is back.
void WriteToOriginal(const ScreenBuffer& buffer, const std::string& text);

}  // namespace console
