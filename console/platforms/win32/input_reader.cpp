/*
 * Reads input on a thread of its own and hands it to the program piece by piece. The first
 * ReadPiece starts the thread; each later one signals `wanted` if no request is open, then waits
 * for `ready` or the break. The two events also pass `piece` and `count` back and forth: the
 * thread writes them between `wanted` and `ready`, the program reads them after `ready`, so no
 * lock is needed.
 */
#include "input_reader.hpp"

#include <algorithm>
#include <cstring>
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
    // Nothing is cut off here: BytesOfWide gives at most one byte for each UTF-16 unit, and no
    // more units were read than `into` has room for.
    bytes.copy(into.data(), into.size());
    return std::min(bytes.size(), into.size());
}

std::size_t ReadBytes(HANDLE input, std::span<char> into) {
    DWORD count = 0;
    if (!ReadFile(input, into.data(), static_cast<DWORD>(into.size()), &count, nullptr)) return 0;
    return count;
}

DWORD WINAPI ReadWhenWanted(void* parameter) {
    auto& shared = *static_cast<InputShared*>(parameter);
    for (;;) {
        WaitForSingleObject(shared.wanted, INFINITE);
        shared.count = shared.console ? ReadConsoleText(shared.input, shared.piece)
                                      : ReadBytes(shared.input, shared.piece);
        SetEvent(shared.ready);
    }
}

InputShared* Start(const InputReader& reader) {
    auto* shared = new InputShared;
    shared->input = reader.input;
    shared->console = reader.console;
    // Both events reset themselves when a wait takes them, so one request yields one piece.
    shared->wanted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    shared->ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (shared->wanted == nullptr || shared->ready == nullptr ||
        CreateThread(nullptr, 0, ReadWhenWanted, shared, 0, nullptr) == nullptr) {
        // No thread runs on this path, so nothing else holds `shared`. ReadPiece then returns 0,
        // as at the input's end, and its next call tries to start again.
        delete shared;
        return nullptr;
    }
    return shared;
}

}  // namespace

std::optional<std::size_t> ReadPiece(InputReader& reader, std::span<char> into, HANDLE breakEvent) {
    if (reader.shared == nullptr) reader.shared = Start(reader);
    auto* shared = reader.shared;
    if (shared == nullptr) return 0;
    // After a break the old request still stands. A second signal would set the thread reading
    // again once it finished, overwriting `piece` while the program copies it.
    if (!reader.pieceAsked) SetEvent(shared->wanted);
    reader.pieceAsked = true;
    HANDLE waits[] = {shared->ready, breakEvent};
    // The piece comes first when both are there: the front end looks at the break before each key.
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return std::nullopt;
    reader.pieceAsked = false;
    auto count = std::min(shared->count, into.size());
    std::memcpy(into.data(), shared->piece.data(), count);
    return count;
}

}  // namespace console
