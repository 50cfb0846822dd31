/*
 * Shows frames in a screen buffer separate from the one the console had, so the earlier text is
 * still there afterwards. Taking the console comes first and fills the state the other calls
 * share: the handles, the original modes and title, and the last frame written. Frames are
 * compared with that last one so that only changed rows are written, and giving the console back
 * restores the buffer, input mode and title.
 */
#include "console_screen_buffer.hpp"

#include <algorithm>
#include <vector>

#include "screen.hpp"
#include "wide_text.hpp"

namespace console {

namespace {

// Resizes are reported; line editing, echo and the mouse's quick edit are off. Ctrl+C is a
// control event, which the control handler sees even while the program computes, never a key.
constexpr DWORD kWindowInputMode =
    ENABLE_WINDOW_INPUT | ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS;

// The returned length trims the padding; a failed call returns 0, which leaves an empty title.
std::wstring CurrentTitle() {
    std::wstring title(1024, L'\0');
    auto length = GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size()));
    title.resize(length);
    return title;
}

// The rectangle's edges are inclusive: top 0 and bottom 24 make 25 rows.
GridSize SizeOfWindow(const SMALL_RECT& window) {
    return {window.Bottom - window.Top + 1, window.Right - window.Left + 1};
}

}  // namespace

std::optional<ScreenBuffer> TakeConsole() {
    ScreenBuffer buffer;
    buffer.input = GetStdHandle(STD_INPUT_HANDLE);
    buffer.original = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD outputMode = 0;
    // Reading the modes doubles as the test for a real console: it fails on a pipe or a file, so
    // redirected input or output ends here with nothing changed yet.
    if (!GetConsoleMode(buffer.input, &buffer.originalInputMode) ||
        !GetConsoleMode(buffer.original, &outputMode))
        return std::nullopt;
    buffer.own =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer.own == INVALID_HANDLE_VALUE) return std::nullopt;
    // The title and the input mode are saved before anything is altered, since giving the console
    // back relies on them.
    buffer.originalTitle = CurrentTitle();
    SetConsoleMode(buffer.input, kWindowInputMode);
    SetConsoleActiveScreenBuffer(buffer.own);
    return buffer;
}

GridSize WindowSize(ScreenBuffer& buffer) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(buffer.own, &info)) return {kScreenLines, kScreenColumns};
    auto size = SizeOfWindow(info.srWindow);
    // A buffer larger than its window would scroll: it is kept to the window, at its top left.
    if (info.dwSize.X != size.columns || info.dwSize.Y != size.rows || info.srWindow.Left != 0 ||
        info.srWindow.Top != 0) {
        // The window is moved and sized first, because Windows refuses a buffer smaller than its
        // window. Right and bottom are inclusive, hence 80 columns end at 79.
        SMALL_RECT window{0, 0, static_cast<SHORT>(size.columns - 1),
                          static_cast<SHORT>(size.rows - 1)};
        SetConsoleWindowInfo(buffer.own, TRUE, &window);
        SetConsoleScreenBufferSize(
            buffer.own, {static_cast<SHORT>(size.columns), static_cast<SHORT>(size.rows)});
    }
    return size;
}

void ShowFrame(ScreenBuffer& buffer, const Frame& frame) {
    auto& shown = buffer.shown;
    bool resized = shown.rows != frame.rows || shown.columns != frame.columns;
    int first = 0;
    int last = frame.rows - 1;
    // Rows can be compared only between frames of the same size; after a resize the whole frame is
    // written. Otherwise equal rows are trimmed from both ends: with changes in rows 3 and 7, rows
    // 3 to 7 go out in one write, the equal ones between them included.
    if (!resized) {
        auto rowEqual = [&](int row) {
            auto begin = static_cast<std::ptrdiff_t>(row * frame.columns);
            return std::equal(frame.cells.begin() + begin,
                              frame.cells.begin() + begin + frame.columns,
                              shown.cells.begin() + begin);
        };
        while (first <= last && rowEqual(first)) ++first;
        while (last >= first && rowEqual(last)) --last;
        // The two ends have passed each other, so no row differs and nothing is written.
        if (first > last) return;
    }
    std::vector<CHAR_INFO> cells;
    cells.reserve(static_cast<std::size_t>((last - first + 1) * frame.columns));
    for (auto cell = frame.cells.begin() + first * frame.columns;
         cell != frame.cells.begin() + (last + 1) * frame.columns; ++cell) {
        CHAR_INFO info{};
        info.Char.UnicodeChar = cell->character;
        info.Attributes = cell->attributes;
        cells.push_back(info);
    }
    SMALL_RECT region{0, static_cast<SHORT>(first), static_cast<SHORT>(frame.columns - 1),
                      static_cast<SHORT>(last)};
    // The source holds only the rows being written, so reading starts at its own top left, while
    // the region says where they land in the buffer.
    WriteConsoleOutputW(buffer.own, cells.data(),
                        {static_cast<SHORT>(frame.columns), static_cast<SHORT>(last - first + 1)},
                        {0, 0}, &region);
    // The whole frame is kept, not just the written rows, as the next call compares against all of
    // it.
    shown = frame;
}

void PlaceCaret(ScreenBuffer& buffer, bool shown, int row, int column) {
    CONSOLE_CURSOR_INFO caret{25, shown ? TRUE : FALSE};
    // Moved before it is made visible, so the caret does not flash at its old place; a hidden
    // caret is not moved.
    if (shown)
        SetConsoleCursorPosition(buffer.own, {static_cast<SHORT>(column), static_cast<SHORT>(row)});
    SetConsoleCursorInfo(buffer.own, &caret);
}

void ShowConsoleTitle(ScreenBuffer& buffer, const std::string& title) {
    auto wide = WideOfBytes(title);
    // An unchanged title costs no call to the console.
    if (wide == buffer.title) return;
    buffer.title = wide;
    SetConsoleTitleW(wide.c_str());
}

void GiveConsoleBack(ScreenBuffer& buffer) {
    // A second call does nothing, so several ways out of the program may each call this without
    // undoing a later change to the console.
    if (buffer.givenBack) return;
    buffer.givenBack = true;
    SetConsoleActiveScreenBuffer(buffer.original);
    SetConsoleMode(buffer.input, buffer.originalInputMode);
    SetConsoleTitleW(buffer.originalTitle.c_str());
}

// Takes UTF-8, unlike the window title's bytes, and writes through the original handle, so the
// text lands in the original buffer even while the other one is displayed.
void WriteToOriginal(const ScreenBuffer& buffer, const std::string& text) {
    auto wide = WideOfUtf8(text);
    DWORD count = 0;
    WriteConsoleW(buffer.original, wide.data(), static_cast<DWORD>(wide.size()), &count, nullptr);
}

}  // namespace console
