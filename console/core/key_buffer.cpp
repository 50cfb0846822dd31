/*
 * A ring over a fixed array: taking moves the start, keeping only raises the count.
 */
#include "key_buffer.hpp"

namespace console {

void KeepTypedAhead(KeyBuffer& buffer, Key key) {
    if (buffer.count == buffer.keys.size()) return;
    // With first at 62 and count 3, the key goes into slot 1.
    buffer.keys[(buffer.first + buffer.count) % buffer.keys.size()] = key;
    ++buffer.count;
}

bool TakeTypedAhead(KeyBuffer& buffer, Key& key) {
    if (buffer.count == 0) return false;
    key = buffer.keys[buffer.first];
    buffer.first = (buffer.first + 1) % buffer.keys.size();
    --buffer.count;
    return true;
}

}  // namespace console
