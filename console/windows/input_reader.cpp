/*
 * Runs blocking reads on a worker thread, which trades pieces with ReadPiece through two events.
 * ReadPiece starts the thread on its first call, sets `into` and signals `wanted`; the thread
 * reads, stores `count` and signals `ready`. No lock guards these fields: the order of the signals
 * does.
 */
#include "input_reader.hpp"

#include <string>

#include "wide_text.hpp"

namespace console {

namespace {

// A console in its line mode hands over UTF-16 text, which becomes the console's characters.
std::size_t ReadConsoleText(HANDLE input, std::span<char> into) {
    std::wstring text(into.size(), L'\0');
    DWORD count = 0;
    if (!ReadConsoleW(input, text.data(), static_cast<DWORD>(text.size()), &count, nullptr))
        return 0;
    text.resize(count);
    auto bytes = BytesOfWide(text);
    bytes.copy(into.data(), into.size());
    return std::min(bytes.size(), into.size());
}

std::size_t ReadBytes(HANDLE input, std::span<char> into) {
    DWORD count = 0;
    if (!ReadFile(input, into.data(), static_cast<DWORD>(into.size()), &count, nullptr)) return 0;
    return count;
}

DWORD WINAPI ReadWhenWanted(void* parameter) {
    auto& reader = *static_cast<InputReader*>(parameter);
    for (;;) {
        // The event resets itself as this wait ends, so one request gives one read.
        WaitForSingleObject(reader.wanted, INFINITE);
        reader.count = reader.console ? ReadConsoleText(reader.input, reader.into)
                                      : ReadBytes(reader.input, reader.into);
        SetEvent(reader.ready);
    }
}

bool Start(InputReader& reader) {
    reader.wanted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    reader.ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (reader.wanted == nullptr || reader.ready == nullptr) return false;
    // The events must exist by now, since the thread waits on one at once. It keeps the reader's
    // address and never returns, so the reader must not move or go away.
    reader.thread = CreateThread(nullptr, 0, ReadWhenWanted, &reader, 0, nullptr);
    return reader.thread != nullptr;
}

}  // namespace

std::optional<std::size_t> ReadPiece(InputReader& reader, std::span<char> into, HANDLE breakEvent) {
    if (reader.thread == nullptr && !Start(reader)) return 0;
    reader.into = into;
    SetEvent(reader.wanted);
    // When both are signalled the lowest index is reported, so `ready` has to stand first.
    HANDLE waits[] = {reader.ready, breakEvent};
    // The piece comes first when both are there: the front end looks at the break before each key.
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return std::nullopt;
    return reader.count;
}

}  // namespace console
