// The transcript's blocks: taking another one when the last is full.
#include "transcript.hpp"

#include <cstdlib>

namespace console {

bool AddTranscriptBlock(Transcript& transcript) {
    if (transcript.cut) return false;
    auto* block = transcript.blocks < kTranscriptBlocksKept
                      ? static_cast<TranscriptBlock*>(std::malloc(sizeof(TranscriptBlock)))
                      : nullptr;
    NoteFilled(transcript);
    if (block == nullptr) {
        // A shorter piece would still fit into the last block: with no room left, none goes in;
        // the last block's `used` stays as it was noted just now.
        transcript.cut = true;
        transcript.last = nullptr;
        transcript.lastBytes = {};
        return false;
    }
    block->next = nullptr;
    block->used = 0;
    (transcript.last != nullptr ? transcript.last->next : transcript.first) = block;
    transcript.last = block;
    transcript.lastBytes = {block->bytes, 0, kTranscriptBlockSize};
    ++transcript.blocks;
    return true;
}

}  // namespace console
