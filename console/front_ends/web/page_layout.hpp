// The records that the page reads and writes in the module's memory, and the codes of the
// program's sleeps: the one contract between the module and the page. The page's scripts get
// every number here from layout.js, which page_layout_js.cpp prints from this header at build
// time, compiled for the same memory as the programs.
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
inline constexpr std::size_t kGlyphCount = 256;  // one for every value of a cell byte
struct PageView {
    std::uint32_t glyphs[kGlyphCount];                  // the character each cell byte shows as
    unsigned char lines[kScreenLines][kScreenColumns];  // the screen, top to bottom, as presented
    std::uint32_t panelBoxes;     // written by the page: the boxes its list panel has room for
    std::uint32_t panelShown;     // written by the page: not 0 while its list panel shows
    std::uint32_t transcriptCut;  // not 0 once the transcript keeps nothing more (transcript.hpp)
};

// Keys the page has typed: it writes behind `written`, the program reads from `taken`. A key is
// the code point of a typed character or of a control key (Enter 13, Backspace 8, Ctrl+C 3, Esc
// 27), or kOtherKey for a key that has none.
inline constexpr std::size_t kKeyRingSize = 4096;
inline constexpr std::uint32_t kOtherKey = 0xFFFFFFFF;
// Marks a key of a paste: it is handed to the program only as it waits for a key, never taken
// while output runs, so that the 64 keys typed ahead never drop one. (Code points end at
// 0x10FFFF; kOtherKey is told apart first.)
inline constexpr std::uint32_t kPastedKey = 0x80000000;
struct KeyRing {
    std::uint32_t written = 0;  // keys the page has put in, in all
    std::uint32_t taken = 0;    // keys the program has taken, in all
    std::uint32_t closed = 0;   // not 0 once the page's window has been closed
    std::uint32_t keys[kKeyRingSize] = {};
};

// One block of the run's transcript (transcript.hpp): cell bytes, with a line end after every
// line fed, a clear mark for every cleared screen, back-blank-back for every backspace and a bell
// byte for every bell, as a pipe has them. The page keeps these control bytes as they are.
inline constexpr std::size_t kTranscriptBlockSize = std::size_t{1} << 20;
// The most a transcript keeps, so that the page's memory for a run has a bound however long the
// run: its first 64 blocks.
inline constexpr std::size_t kTranscriptBlocksKept = 64;
inline constexpr char kTranscriptLineEnd = '\n';
inline constexpr char kTranscriptClear = '\f';
inline constexpr char kTranscriptBackspace = '\b';
inline constexpr char kTranscriptBell = '\a';
inline constexpr char kTranscriptErase[] = {kTranscriptBackspace, ' ', kTranscriptBackspace};
struct TranscriptBlock {
    TranscriptBlock* next;  // the next block of the chain, or null
    std::uint32_t used;     // the bytes of `bytes` filled so far
    char bytes[kTranscriptBlockSize];
};

// Where the page finds each field: bytes from the start of its record.
inline constexpr std::size_t kViewGlyphsAt = offsetof(PageView, glyphs);
inline constexpr std::size_t kViewLinesAt = offsetof(PageView, lines);
inline constexpr std::size_t kViewPanelBoxesAt = offsetof(PageView, panelBoxes);
inline constexpr std::size_t kViewPanelShownAt = offsetof(PageView, panelShown);
inline constexpr std::size_t kViewTranscriptCutAt = offsetof(PageView, transcriptCut);
inline constexpr std::size_t kRingWrittenAt = offsetof(KeyRing, written);
inline constexpr std::size_t kRingTakenAt = offsetof(KeyRing, taken);
inline constexpr std::size_t kRingClosedAt = offsetof(KeyRing, closed);
inline constexpr std::size_t kRingKeysAt = offsetof(KeyRing, keys);
inline constexpr std::size_t kBlockNextAt = offsetof(TranscriptBlock, next);
inline constexpr std::size_t kBlockUsedAt = offsetof(TranscriptBlock, used);
inline constexpr std::size_t kBlockBytesAt = offsetof(TranscriptBlock, bytes);

// What the page's reading takes for granted. It reads every word as one element of a 32-bit
// view, so each lies on a word's boundary; it reads the lines as one run of bytes, a line after
// the other; it follows a block's `next` as a 32-bit address; and it writes at `written` modulo
// the ring's size, which stays right as `written` wraps around only for a power of two.
static_assert(kViewGlyphsAt % 4 == 0 && kViewPanelBoxesAt % 4 == 0 && kViewPanelShownAt % 4 == 0 &&
              kViewTranscriptCutAt % 4 == 0);
static_assert(kRingWrittenAt % 4 == 0 && kRingTakenAt % 4 == 0 && kRingClosedAt % 4 == 0 &&
              kRingKeysAt % 4 == 0);
static_assert(kBlockNextAt % 4 == 0 && kBlockUsedAt % 4 == 0);
static_assert(sizeof(PageView::glyphs[0]) == 4 && sizeof(KeyRing::keys[0]) == 4);
static_assert(sizeof(PageView::lines) == std::size_t{kScreenLines} * kScreenColumns);
static_assert(sizeof(TranscriptBlock*) == 4 && sizeof(TranscriptBlock::used) == 4);
static_assert((kKeyRingSize & (kKeyRingSize - 1)) == 0);
static_assert(kTranscriptBlockSize <= UINT32_MAX);

}  // namespace console
