#include "untouchable_link.hpp"

#include <cstdint>

#include "platform.hpp"

namespace console {

namespace {

// Room for a node's fields at the link and a little either side of it.
constexpr std::size_t kUntouchableBytes = 64 * 1024;
constexpr std::size_t kLinkOffset = kUntouchableBytes / 2;

// Read by a fault's handler: plain values, set once.
constinit char* untouchable = nullptr;
constinit const char* untouchableCause = nullptr;
// Where the platform keeps nothing from access: an address no node holds all the same.
alignas(64) char notProtected[64];

}  // namespace

const void* UntouchableLink(const char* cause) {
    if (untouchableCause == nullptr) {
        untouchableCause = cause;
        untouchable = static_cast<char*>(ReserveUntouchable(kUntouchableBytes));
    }
    return untouchable != nullptr ? untouchable + kLinkOffset : notProtected;
}

const char* CauseOfFaultAt(const void* address) {
    if (untouchable == nullptr) return nullptr;
    auto at = reinterpret_cast<std::uintptr_t>(address);
    auto start = reinterpret_cast<std::uintptr_t>(untouchable);
    return at >= start && at - start < kUntouchableBytes ? untouchableCause : nullptr;
}

}  // namespace console
