// RouteStandardStreams on a POSIX process: the C++ streams as the core routes them
// (standard_streams.hpp), and the C library's standard output and input, by glibc's fopencookie,
// the same way. printf, puts and putchar write as WriteText does, each '\n' as EndLine;
// scanf, getchar and fgets read what is typed, with the console's line editing and echo. Both are
// unbuffered, so that they keep the console's order. Standard error stays the process's own, so
// that what the C library says as a program aborts (a failed assertion) still reaches it. Outside
// a run they go where they went before.
#include <sys/types.h>

#include <cstdio>

#include "platform.hpp"
#include "standard_streams.hpp"

namespace console {

namespace {

// Each cookie is the stream the routed one stands in for.
ssize_t WriteThroughConsole(void* before, const char* text, std::size_t size) {
    if (!RunGoesOn())
        return static_cast<ssize_t>(std::fwrite(text, 1, size, static_cast<FILE*>(before)));
    WriteStreamText({text, size});
    return static_cast<ssize_t>(size);
}

// An unbuffered stream reads one character at a time, so that nothing typed waits in it.
ssize_t ReadThroughConsole(void* before, char* into, std::size_t size) {
    if (size == 0) return 0;
    if (!RunGoesOn()) {
        int c = std::getc(static_cast<FILE*>(before));
        if (c == EOF) return 0;
        *into = static_cast<char>(c);
        return 1;
    }
    *into = static_cast<char>(TakeStreamCharacter());
    return 1;
}

FILE* Routed(FILE* before, const char* mode, cookie_io_functions_t through) {
    FILE* routed = fopencookie(before, mode, through);
    if (routed == nullptr) return before;
    std::setvbuf(routed, nullptr, _IONBF, 0);
    return routed;
}

}  // namespace

void RouteStandardStreams() {
    RouteCppStreams();
    static bool routed = false;
    if (routed) return;
    routed = true;
    // What was written before the run comes before it.
    std::fflush(stdout);
    stdout = Routed(stdout, "w", {nullptr, WriteThroughConsole, nullptr, nullptr});
    stdin = Routed(stdin, "r", {ReadThroughConsole, nullptr, nullptr, nullptr});
}

}  // namespace console
