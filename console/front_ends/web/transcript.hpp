// The run's text as it went through the window, typed echo included, kept for the page to save:
// the same bytes as the program writes into a pipe for the same keys, so that a saved run and a
// piped one can be compared. A chain of blocks (page_layout.hpp), each filled before the next is
// taken, so that nothing is ever copied again; the last one is filled through line bytes
// (front_end.hpp), into which the core appends each line that ends with no call, and the pieces
// told behind them. The blocks are never freed, so that the page still reads them after the
// program has ended; once kTranscriptBlocksKept are filled, or when no more
// storage can be had, the transcript keeps nothing more, so that what it has is the start of the
// run's text, and the program goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "front_end.hpp"
#include "page_layout.hpp"
#include "screen.hpp"

namespace console {

struct Transcript {
    TranscriptBlock* first = nullptr;
    TranscriptBlock* last = nullptr;  // null once it keeps nothing more
    // The last block's bytes, filled to `length`, which its `used` says only once NoteFilled has
    // run; no room once the transcript keeps nothing more, so that no piece goes in.
    LineBytes lastBytes;
    std::size_t blocks = 0;
    bool cut = false;  // nothing more is kept
};

// Adds an empty block behind the last one; false once the transcript keeps nothing more.
bool AddTranscriptBlock(Transcript& transcript);

// Writes how far the last block is filled into its `used`, for the page to read.
inline void NoteFilled(Transcript& transcript) {
    if (transcript.last != nullptr)
        transcript.last->used = static_cast<std::uint32_t>(transcript.lastBytes.length);
}

// Copies a piece of at most one screen line in words, overlapping at its end. In WebAssembly a
// copy of a length not known beforehand is a call to memcpy, which a transcript of short pieces
// (a dozen bytes, millions of them) would spend a fifth of its run in.
inline void CopyPiece(char* to, const char* from, std::size_t count) {
    if (count >= 8) {
        for (std::size_t at = 0; at + 8 < count; at += 8) std::memcpy(to + at, from + at, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else {
        for (std::size_t at = 0; at < count; ++at) to[at] = from[at];
    }
}

// Adds a piece of at most one screen line.
inline void AppendToTranscript(Transcript& transcript, const char* bytes, std::size_t count) {
    auto& last = transcript.lastBytes;
    if (last.capacity - last.length < count && !AddTranscriptBlock(transcript)) return;
    CopyPiece(last.bytes + last.length, bytes, count);
    last.length += count;
}

// Keeps what a piece of output did as the stream front end writes it: the bytes it placed, a line
// end when it fed a line, a backspace as back, blank, back, and a bell.
inline void AddToTranscript(Transcript& transcript, const PutEffect& effect) {
    AppendToTranscript(transcript, effect.placed.data(), effect.placed.size());
    if (effect.lineFeed != LineFeed::none) AppendToTranscript(transcript, &kTranscriptLineEnd, 1);
    if (effect.erased) AppendToTranscript(transcript, kTranscriptErase, sizeof kTranscriptErase);
    if (effect.bell) AppendToTranscript(transcript, &kTranscriptBell, 1);
}

inline void AddClearToTranscript(Transcript& transcript) {
    AppendToTranscript(transcript, &kTranscriptClear, 1);
}

}  // namespace console
