/*
 * Swaps the C library's stderr for a cookie stream whose write function, Keep, stores text in a
 * fixed array. The flag keeping decides whether Keep stores the text or passes it on to the stream
 * that was there before. WriteKeptStandardError clears the flag and then sends the array out with
 * bare write calls; the cookie stream stays in place as stderr.
 */
#include "kept_errors.hpp"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "terminal_settings.hpp"

namespace console {

namespace {

// The first 64 KiB are kept; of the rest only their count.
std::array<char, 64 * 1024> kept;
std::size_t keptLength = 0;
std::size_t leftOut = 0;
FILE* errorsBefore = nullptr;
volatile sig_atomic_t keeping = 0;

ssize_t Keep(void*, const char* text, std::size_t size) {
    if (!keeping) return static_cast<ssize_t>(std::fwrite(text, 1, size, errorsBefore));
    // Cannot wrap below zero, as keptLength grows by no more than the room. With 65,530 bytes kept
    // and 10 coming, 6 are copied and 4 counted in leftOut.
    auto room = kept.size() - keptLength;
    auto taken = size < room ? size : room;
    std::memcpy(kept.data() + keptLength, text, taken);
    keptLength += taken;
    leftOut += size - taken;
    // The whole size even when text was dropped: a short count would put the stream into its error
    // state.
    return static_cast<ssize_t>(size);
}

void WriteAll(const char* text, std::size_t size) {
    while (size > 0) {
        auto count = write(STDERR_FILENO, text, size);
        if (count <= 0) return;
        text += count;
        size -= static_cast<std::size_t>(count);
    }
}

// "... (N byte lagi)" for what did not fit, made without the C library's formatting.
void SayLeftOut() {
    char line[64] = "... (";
    std::size_t length = std::strlen(line);
    char digits[24];
    int count = 0;
    // The test for count gives zero a digit too. Digits come last first, so 120 is held as 0, 2, 1
    // and copied backwards.
    for (auto rest = leftOut; rest != 0 || count == 0; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    while (count > 0) line[length++] = digits[--count];
    constexpr char kTail[] = " byte lagi tidak ditampilkan)\n";
    std::memcpy(line + length, kTail, sizeof kTail - 1);
    WriteAll(line, length + sizeof kTail - 1);
}

}  // namespace

void KeepStandardErrorWhileTheWindowIsUp() {
    if (!OneTerminal(STDOUT_FILENO, STDERR_FILENO)) return;
    FILE* keeper = fopencookie(nullptr, "w", {nullptr, Keep, nullptr, nullptr});
    if (keeper == nullptr) return;
    // Unbuffered, so that no text still waits in the stream when the array is written out.
    std::setvbuf(keeper, nullptr, _IONBF, 0);
    std::fflush(stderr);
    errorsBefore = stderr;
    keeping = 1;
    stderr = keeper;
}

void WriteKeptStandardError() {
    if (!keeping) return;
    keeping = 0;  // from now on stderr writes where it wrote before, through Keep
    WriteAll(kept.data(), keptLength);
    if (leftOut > 0) SayLeftOut();
}

}  // namespace console
