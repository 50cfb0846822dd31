// The run's text as it went through the window, typed echo included, kept for the page to save:
// a chain of blocks (page_layout.hpp), each filled before the next is taken, so that nothing is
// ever copied again. The blocks are never freed, so that the page still reads them after the
// program has ended; when no more storage can be had, the transcript stops growing and the
// program goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "page_layout.hpp"

namespace console {

struct Transcript {
    TranscriptBlock* first = nullptr;
    TranscriptBlock* last = nullptr;
    TranscriptBlock* beforeLast = nullptr;  // what a take-back empties once `last` is empty
    std::size_t bytesKept = 0;              // in all blocks
    bool storageRanOut = false;             // nothing more is kept
};

// Adds an empty block behind the last one; false when there is no storage for it.
bool AddTranscriptBlock(Transcript& transcript);

// Adds a piece of at most one screen line.
inline void AppendToTranscript(Transcript& transcript, const char* bytes, std::size_t count) {
    auto* block = transcript.last;
    if (block == nullptr || kTranscriptBlockSize - block->used < count) {
        if (!AddTranscriptBlock(transcript)) return;
        block = transcript.last;
    }
    std::memcpy(block->bytes + block->used, bytes, count);
    block->used += static_cast<std::uint32_t>(count);
    transcript.bytesKept += count;
}

// Takes back the last byte kept, which a backspace blanked on the screen.
void TakeBackLastByte(Transcript& transcript);

}  // namespace console
