// Loaded into a program with LD_PRELOAD: raises SIGINT in it just before its Nth call that may
// wait on a standard stream (read, write, poll, ppoll, select, pselect), N given by
// BREAK_BEFORE_CALL, and leaves the file BREAK_MARK behind once it has. One run for each N puts
// the break at every moment a run has, where a signal sent from outside lands there only by
// chance.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstdlib>

namespace {

long callsLeft = -1;  // calls until the break; -1 before the first look at BREAK_BEFORE_CALL

bool OnAStandardStream(int fd) {
    return fd >= STDIN_FILENO && fd <= STDERR_FILENO;
}

bool AnyOnAStandardStream(const pollfd* fds, nfds_t count) {
    for (nfds_t i = 0; i < count; ++i) {
        if (OnAStandardStream(fds[i].fd)) return true;
    }
    return false;
}

void BeforeACall(bool counts) {
    if (callsLeft < 0) {
        const char* at = std::getenv("BREAK_BEFORE_CALL");
        callsLeft = at != nullptr ? std::atol(at) : 0;
    }
    if (!counts || callsLeft == 0 || --callsLeft != 0) return;
    if (const char* mark = std::getenv("BREAK_MARK")) {
        int fd = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) close(fd);
    }
    raise(SIGINT);
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* into, size_t size) {
    static auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    BeforeACall(OnAStandardStream(fd));
    return next(fd, into, size);
}

ssize_t write(int fd, const void* bytes, size_t size) {
    static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    BeforeACall(OnAStandardStream(fd));
    return next(fd, bytes, size);
}

int poll(pollfd* fds, nfds_t count, int timeout) {
    static auto next = Next<int (*)(pollfd*, nfds_t, int)>("poll");
    BeforeACall(AnyOnAStandardStream(fds, count));
    return next(fds, count, timeout);
}

int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    static auto next = Next<int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*)>("ppoll");
    BeforeACall(AnyOnAStandardStream(fds, count));
    return next(fds, count, timeout, mask);
}

int select(int count, fd_set* reads, fd_set* writes, fd_set* errors, timeval* timeout) {
    static auto next = Next<int (*)(int, fd_set*, fd_set*, fd_set*, timeval*)>("select");
    BeforeACall(true);
    return next(count, reads, writes, errors, timeout);
}

int pselect(int count, fd_set* reads, fd_set* writes, fd_set* errors, const timespec* timeout,
            const sigset_t* mask) {
    static auto next =
        Next<int (*)(int, fd_set*, fd_set*, fd_set*, const timespec*, const sigset_t*)>("pselect");
    BeforeACall(true);
    return next(count, reads, writes, errors, timeout, mask);
}

}  // extern "C"
