#include "pending_output.hpp"

#include <cstring>
#include <type_traits>

namespace console {

namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kCarriageReturn = 13;

// An LF, a Tab or another control byte goes through the rule and changes nothing.
bool ChangesScreen(const PutEffect& effect) {
    return !effect.placed.empty() || effect.lineFeed != LineFeed::none || effect.erased ||
           effect.bell;
}

bool OnlyPlacesBytes(const PutEffect& effect) {
    return effect.lineFeed == LineFeed::none && !effect.erased && !effect.bell;
}

// Whether `effect` goes on where the pending piece stops: more bytes right behind it on its
// line, or the line feed that ends the line.
bool ExtendsPending(const PutEffect& pending, const PutEffect& effect) {
    if (effect.erased || effect.bell) return false;
    if (effect.placed.empty()) return true;
    return effect.placedLine == pending.placedLine &&
           effect.placedColumn == pending.placedColumn + static_cast<int>(pending.placed.size());
}

// Joins `effect` to the pending piece when it goes on from it; otherwise the pending piece is
// told, and `effect` either starts the next one or, when it does more than place bytes, is told
// at once. An effect that changed nothing is not told at all.
void JoinOrTell(ConsoleState& console, const PutEffect& effect) {
    if (!ChangesScreen(effect)) return;
    auto& pending = console.pendingOutput;
    // The pending bytes stand on the cursor's line, which has just moved up with the screen.
    if (!pending.placed.empty() && effect.lineFeed == LineFeed::screenMoved) --pending.placedLine;
    if (!pending.placed.empty() && ExtendsPending(pending, effect)) {
        pending.placed = {pending.placed.data(), pending.placed.size() + effect.placed.size()};
        pending.lineFeed = effect.lineFeed;
        if (pending.lineFeed != LineFeed::none) TellPendingOutput(console);
        return;
    }
    TellPendingOutput(console);
    if (OnlyPlacesBytes(effect)) {
        pending = effect;
    } else {
        console.frontEnd->Changed(console.screen, effect);
    }
}

}  // namespace

void TellPendingOutput(ConsoleState& console) {
    if (console.pendingOutput.placed.empty()) return;
    console.frontEnd->Changed(console.screen, console.pendingOutput);
    console.pendingOutput = {};
}

void PutByte(ConsoleState& console, unsigned char byte) {
    if (byte == kCarriageReturn) return PutLineEnd(console);
    // A backspace blanks a cell that pending bytes may hold: they are told while they stand.
    if (byte == kBackspace) TellPendingOutput(console);
    JoinOrTell(console, PutCharacter(console.screen, byte));
}

namespace {

// Output through the whole character rule, piece by piece. Kept out of line, so that PutText's
// common case stays a short function.
[[gnu::noinline]] void PutPieces(ConsoleState& console, std::string_view text) {
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) == kBackspace) TellPendingOutput(console);
        JoinOrTell(console, PutNext(console.screen, text));
    }
}

}  // namespace

namespace {

// Cells just placed at the cursor, within its line, lengthen the pending piece or start it.
void JoinPending(ConsoleState& console, std::string_view placed) {
    auto& pending = console.pendingOutput;
    if (pending.placed.empty()) {
        auto column = console.screen.column - static_cast<int>(placed.size());
        pending = {placed, console.screen.line, column};
    } else {
        pending.placed = {pending.placed.data(), pending.placed.size() + placed.size()};
    }
}

// Copies `count` bytes. A line's text is mostly short, and copied here as at most two
// overlapping pieces of a fixed size, with no call.
void CopyLineText(char* to, const char* from, std::size_t count) {
    auto copyTwo = [&](auto size) {
        std::memcpy(to, from, size);
        std::memcpy(to + count - size, from + count - size, size);
    };
    if (count >= 16 && count <= 32) return copyTwo(std::integral_constant<std::size_t, 16>{});
    if (count >= 8 && count < 16) return copyTwo(std::integral_constant<std::size_t, 8>{});
    if (count >= 4 && count < 8) return copyTwo(std::integral_constant<std::size_t, 4>{});
    if (count > 32) return static_cast<void>(std::memcpy(to, from, count));
    for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}

// The pending piece and the line end behind it, appended to `bytes` when they fit.
bool AppendLine(LineBytes& bytes, PutEffect& pending) {
    auto size = pending.placed.size();
    if (bytes.capacity - bytes.length <= size) return false;
    CopyLineText(bytes.bytes + bytes.length, pending.placed.data(), size);
    bytes.bytes[bytes.length + size] = '\n';
    bytes.length += size + 1;
    pending = {};
    return true;
}

}  // namespace

void PutText(ConsoleState& console, std::string_view text) {
    auto placed = PutWithinLine(console.screen, text);
    if (placed.empty()) return PutPieces(console, text);
    JoinPending(console, placed);
}

bool PutNumber(ConsoleState& console, std::int64_t value, int width) {
    auto placed = PutNumberWithinLine(console.screen, value, width);
    if (placed.empty()) return false;
    JoinPending(console, placed);
    return true;
}

namespace {

// A line end told to the front end, with the pending piece it ends. Kept out of line, so that the
// line end into line bytes stays a short function.
[[gnu::noinline]] void TellLineEnd(ConsoleState& console, LineFeed lineFeed) {
    auto& pending = console.pendingOutput;
    if (pending.placed.empty()) {
        PutEffect effect;
        effect.lineFeed = lineFeed;
        return console.frontEnd->Changed(console.screen, effect);
    }
    // The pending bytes stand on the line above the cursor now.
    if (lineFeed == LineFeed::screenMoved) --pending.placedLine;
    pending.lineFeed = lineFeed;
    TellPendingOutput(console);
}

}  // namespace

void PutLineEnd(ConsoleState& console) {
    // The pending bytes stay where they are: the row the screen moving up recycles is another.
    auto lineFeed = PutLineEnd(console.screen);
    if (console.lineBytes && AppendLine(*console.lineBytes, console.pendingOutput)) [[likely]]
        return;
    TellLineEnd(console, lineFeed);
}

}  // namespace console
