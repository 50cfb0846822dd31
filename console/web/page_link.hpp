// What the page supplies to the web front end: calls into the page's JavaScript (defined in
// page_link.js), each made at most once a frame while output runs, never once per operation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen.hpp"

namespace console {

// What a sleep waits for; the page resumes the program when that has come.
enum class PageWait : int {
    key = 0,     // a key in the key ring, or the window closed
    frame = 1,   // the page has had its turn: painted, and taken the keys typed meanwhile
    answer = 2,  // the error report box was answered
};

// The page's part of the window, as the page reads it from the module's memory.
struct PageView {
    std::uint32_t glyphs[256];    // the character each cell byte shows as
    unsigned char lines[25][80];  // the screen's lines, top to bottom, as last presented
    std::uint32_t panelBoxes;     // written by the page: the boxes its list panel shows, 0 hidden
};

// Keys the page has typed: it writes behind `written`, the program reads from `taken` (run.js
// knows this layout too). A key is
// the code point of a typed character or of a control key (Enter 13, Backspace 8, Ctrl+C 3, Esc
// 27), or kOtherKey for a key that has none.
inline constexpr std::size_t kKeyRingSize = 4096;
inline constexpr std::uint32_t kOtherKey = 0xFFFFFFFF;
struct KeyRing {
    std::uint32_t written = 0;  // keys the page has put in, in all
    std::uint32_t taken = 0;    // keys the program has taken, in all
    std::uint32_t closed = 0;   // not 0 once the page's window has been closed
    std::uint32_t keys[kKeyRingSize] = {};
};

}  // namespace console

extern "C" {
void page_show(const unsigned char* title, std::size_t titleLength, console::PageView* view,
               console::KeyRing* ring);
// `transcript`: the first block of the run's text (web_front_end.cpp), or null; `pieces`: the
// pieces of output and clears the front end has been told of so far; `picture`: the side
// picture as text (page_picture.hpp) when the page shows it and it changed, or empty.
void page_present(int caret, int line, int column, const void* transcript, double pieces,
                  const char* picture, std::size_t pictureLength);
void page_end_inactive(const unsigned char* title, std::size_t titleLength, int exitCode);
void page_end_report(const char* report, std::size_t reportLength, int exitCode);
void page_sleep(int what);
std::size_t page_location(char* buffer, std::size_t size);
double page_now();  // milliseconds, from the page's clock
}
