/*
 * Changes the typed line and returns what to echo, leaving the echo itself to the caller.
 */
#include "line_editor.hpp"

namespace console {

EditResult EditLine(LineEditor& editor, Key key) {
    switch (key.kind) {
        case KeyKind::character:
            // The 127th character is refused without an echo, so the screen and the stored line
            // stay in step; backspace and Enter still work.
            if (key.byte < 32 || editor.typed.size() >= kMaxTypedCharacters) {
                return EditResult::nothing;
            }
            editor.typed.push_back(static_cast<char>(key.byte));
            return EditResult::stored;
        case KeyKind::backspace:
            if (editor.typed.empty()) return EditResult::nothing;
            editor.typed.pop_back();
            return EditResult::erased;
        case KeyKind::enter:
            return EditResult::ended;
        default:
            return EditResult::nothing;
    }
}

}  // namespace console
