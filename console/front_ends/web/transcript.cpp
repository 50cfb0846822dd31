// The transcript's blocks: taking another one when the last is full.
#include "transcript.hpp"

#include <cstdlib>

namespace console {

bool AddTranscriptBlock(Transcript& transcript) {
    if (transcript.storageRanOut) return false;
    auto* block = static_cast<TranscriptBlock*>(std::malloc(sizeof(TranscriptBlock)));
    if (block == nullptr) {
        transcript.storageRanOut = true;
        return false;
    }
    block->next = nullptr;
    block->used = 0;
    (transcript.last != nullptr ? transcript.last->next : transcript.first) = block;
    transcript.last = block;
    return true;
}

}  // namespace console
