#include "handle_reading.hpp"

#if defined(__linux__)
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#endif

#if defined(__linux__)

// The kernel copies the link, and says so when the address is not mapped, rather than letting
// the read fault; where the call is not allowed (a sandbox), the link is read directly.
std::optional<const ListNode*> FirstLinkOf(const List* handle) {
    const ListNode* first = nullptr;
    iovec into{&first, sizeof first};
    iovec from{const_cast<List*>(handle), sizeof first};
    auto copied = process_vm_readv(getpid(), &into, 1, &from, 1, 0);
    if (copied == static_cast<ssize_t>(sizeof first)) return first;
    if (copied < 0 && (errno == ENOSYS || errno == EPERM)) return handle->first;
    return std::nullopt;
}

#else

// Elsewhere (a web page's linear memory, Windows) the link is read directly.
std::optional<const ListNode*> FirstLinkOf(const List* handle) {
    return handle->first;
}

#endif
