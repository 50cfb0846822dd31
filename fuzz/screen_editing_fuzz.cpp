// The line editing and the character rule, fed arbitrary keys and text: the typed line never
// holds more than 126 characters, the cursor never leaves the 80×25 screen, and output in runs
// lands exactly as the same bytes one by one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "character_rule.hpp"
#include "line_editor.hpp"

namespace {

using namespace console;

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckCursor(const Screen& screen) {
    Check(screen.line >= 0 && screen.line < kScreenLines);
    Check(screen.column >= 0 && screen.column < kScreenColumns);
    Check(screen.firstRow >= 0 && screen.firstRow < kScreenLines);
}

Key KeyOf(std::uint8_t byte) {
    switch (byte) {
        case 8:
            return {KeyKind::backspace};
        case 10:
        case 13:
            return {KeyKind::enter};
        default:
            return byte < 32 ? Key{KeyKind::dropped} : Key{KeyKind::character, byte};
    }
}

// The bytes typed as keys, echoed as the console does.
void Type(std::string_view bytes) {
    Screen screen;
    LineEditor editor;
    for (char c : bytes) {
        auto key = KeyOf(static_cast<std::uint8_t>(c));
        auto before = editor.typed.size();
        switch (EditLine(editor, key)) {
            case EditResult::stored:
                Check(editor.typed.size() == before + 1);
                PutCharacter(screen, key.byte);
                break;
            case EditResult::erased:
                Check(editor.typed.size() + 1 == before);
                PutCharacter(screen, 8);
                break;
            case EditResult::ended:
                PutCharacter(screen, 13);
                editor.typed.clear();
                break;
            case EditResult::nothing:
                Check(editor.typed.size() == before);
                break;
        }
        Check(editor.typed.size() <= kMaxTypedCharacters);
        CheckCursor(screen);
    }
}

// The bytes written as output, in runs, one by one, and in pieces as the console writes them:
// each piece within the line when it fits, through the whole rule when it does not.
void Write(std::string_view bytes) {
    Screen byRuns, byBytes, byPieces;
    for (std::string_view rest = bytes; !rest.empty();) {
        auto size = rest.size();
        auto effect = PutNext(byRuns, rest);
        Check(rest.size() < size);
        Check(effect.placedColumn + static_cast<int>(effect.placed.size()) <= kScreenColumns);
        CheckCursor(byRuns);
    }
    for (char c : bytes) PutCharacter(byBytes, static_cast<unsigned char>(c));
    // Pieces of 1 to 17 bytes, their lengths taken from the bytes themselves.
    for (std::string_view rest = bytes; !rest.empty();) {
        auto piece = rest.substr(0, static_cast<unsigned char>(rest.front()) % 17 + 1u);
        rest.remove_prefix(piece.size());
        if (PutWithinLine(byPieces, piece).size() == piece.size()) continue;
        while (!piece.empty()) PutNext(byPieces, piece);
    }
    for (const auto* other : {&byBytes, &byPieces}) {
        Check(byRuns.line == other->line && byRuns.column == other->column);
        for (int line = 0; line < kScreenLines; ++line) {
            Check(LineCells(byRuns, line) == LineCells(*other, line));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Type(bytes);
    Write(bytes);
    return 0;
}
