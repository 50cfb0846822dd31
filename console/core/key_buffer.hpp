// The key buffer: keys typed while output runs that no read has taken yet, oldest first.
#pragma once

#include <array>
#include <cstddef>

#include "key.hpp"

namespace console {

struct KeyBuffer {
    std::array<Key, kKeyBufferSize> keys{};
    std::size_t first = 0;  // where the oldest key stands
    std::size_t count = 0;
};

// Keeps `key` for a later read; a key that finds the buffer full is dropped.
void KeepTypedAhead(KeyBuffer& buffer, Key key);

// Takes the oldest key kept into `key`; false when there is none.
bool TakeTypedAhead(KeyBuffer& buffer, Key& key);

}  // namespace console
