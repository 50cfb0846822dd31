#include "pending_output.hpp"

namespace console {

namespace {

constexpr unsigned char kBackspace = 8;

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

void PutText(ConsoleState& console, std::string_view text) {
    auto placed = PutWithinLine(console.screen, text);
    if (placed.empty()) return PutPieces(console, text);
    auto& pending = console.pendingOutput;
    if (pending.placed.empty()) {
        auto column = console.screen.column - static_cast<int>(placed.size());
        pending = {placed, console.screen.line, column};
    } else {
        pending.placed = {pending.placed.data(), pending.placed.size() + placed.size()};
    }
}

}  // namespace console
