/*
 * Serves reads from the one completed line in console.input, and runs the line editing for a new
 * one when a read finds it used up. The reads all come through PeekCharacter, which alone calls
 * ReadLine. ReadLine gets its keys from NextKey, echoes them through PutByte and leaves the new
 * text, CR and LF included, at position 0. A break or a close met while waiting ends the run
 * instead.
 */
#include "input_line.hpp"

#include "line_editor.hpp"
#include "number.hpp"
#include "pending_output.hpp"
#include "presentation.hpp"
#include "run_end.hpp"
#include "run_record.hpp"

namespace console {

namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLineFeed = 10;

// A key typed ahead, or else the next one the front end gets, with the window presented and the
// caret shown while it waits.
Key NextKey(ConsoleState& console) {
    // Comes before the look into the buffer, so that keys typed during unpresented output are
    // taken ahead of what WaitKey gets.
    PresentIfBehind(console);
    Key key;
    if (TakeTypedAhead(console.keyBuffer, key)) return key;
    Present(console, Moment::beforeWait);
    return console.frontEnd->WaitKey();
}

// Runs the line editing until Enter completes a new input line.
void ReadLine(ConsoleState& console) {
    if (auto* record = theRunRecord) RecordWait(*record);
    LineEditor editor;
    for (;;) {
        Key key = NextKey(console);
        if (key.kind == KeyKind::breakKey) EndWithInactiveWindow(console, kInterruptedExitCode);
        if (key.kind == KeyKind::closed) EndAtOnce(console);
        if (key.kind == KeyKind::endOfInput) {
            // A started line still counts; with nothing typed, no line can ever come.
            if (editor.typed.empty()) EndAtOnce(console);
            // "ab" and then the end of input gives "ab\r\n", as Enter would.
            key.kind = KeyKind::enter;
        }
        switch (EditLine(editor, key)) {
            case EditResult::stored:
                PutByte(console, key.byte);
                break;
            case EditResult::erased:
                PutByte(console, kBackspace);
                break;
            case EditResult::ended: {
                // Picked before the CR is put, which moves the cursor off the typed line; the row
                // also holds any prompt before the text.
                ScreenRow taken = LineCells(console.screen, console.screen.line);
                PutByte(console, kCarriageReturn);
                console.input = {editor.typed + "\r\n", 0};
                if (auto* record = theRunRecord) {
                    std::string_view line(reinterpret_cast<const char*>(taken.data()),
                                          taken.size());
                    // For a row of blanks, npos + 1 wraps to 0 and an empty line is recorded.
                    RecordInput(*record, line.substr(0, line.find_last_not_of(' ') + 1),
                                !editor.typed.empty());
                }
                return;
            }
            case EditResult::nothing:
                break;
        }
    }
}

bool InputUsedUp(const ConsoleState& console) {
    return console.input.position >= console.input.text.size();
}

// Takes the LF directly behind a CR just taken, when there is one.
void TakeLineFeedBehind(ConsoleState& console) {
    // Checks without PeekCharacter, which would wait for a new line when this one is used up.
    if (!InputUsedUp(console) && console.input.text[console.input.position] == kLineFeed)
        ++console.input.position;
}

}  // namespace

unsigned char PeekCharacter(ConsoleState& console) {
    if (InputUsedUp(console)) ReadLine(console);
    // In range even after an empty line, since ReadLine leaves at least CR and LF.
    return static_cast<unsigned char>(console.input.text[console.input.position]);
}

unsigned char TakeCharacter(ConsoleState& console) {
    unsigned char c = PeekCharacter(console);
    ++console.input.position;
    return c;
}

unsigned char PeekTextCharacter(ConsoleState& console) {
    unsigned char c = PeekCharacter(console);
    return c == kCarriageReturn ? kLineFeed : c;
}

unsigned char TakeTextCharacter(ConsoleState& console) {
    unsigned char c = TakeCharacter(console);
    if (c != kCarriageReturn) return c;
    TakeLineFeedBehind(console);
    return kLineFeed;
}

void DiscardRestOfLine(ConsoleState& console) {
    // With the line used up, this waits for a new one and discards that.
    while (TakeCharacter(console) != kCarriageReturn) {
    }
    TakeLineFeedBehind(console);
}

std::string TakeToken(ConsoleState& console) {
    std::string token;
    // Never waits: a used-up line gives an empty token, and the CR stops the loop at the line's
    // end. From "12 7" the first call gives "12", and a second one, still at the blank, gives "".
    while (!InputUsedUp(console) && PeekCharacter(console) > ' ') {
        unsigned char c = TakeCharacter(console);
        if (token.size() < kCountedTokenLength) token.push_back(static_cast<char>(c));
    }
    return token;
}

}  // namespace console
