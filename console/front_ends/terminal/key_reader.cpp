#include "key_reader.hpp"

#include "terminal_setup.hpp"

namespace console {

namespace {

constexpr wint_t kEscape = 27;

bool IsEscape(const Input& input) {
    return input.status == OK && input.code == kEscape;
}

Arrival ArrivalOf(SequenceMeaning meaning, bool& pasting) {
    switch (meaning) {
        case SequenceMeaning::pasteStart:
            pasting = true;
            return Arrival::dropped;
        case SequenceMeaning::pasteEnd:
            pasting = false;
            return Arrival::dropped;
        case SequenceMeaning::statusAnswer:
            return Arrival::statusAnswer;
        case SequenceMeaning::none:
            break;
    }
    return Arrival::dropped;
}

}  // namespace

Arrival KeyReader::Next(int waitMs, Input& input) {
    for (;;) {
        if (!Take(waitMs, input)) return Arrival::nothing;
        if (IsEscape(input)) return AfterEscape();
        if (input.status == KEY_CODE_YES) {
            if (input.code == KEY_MOUSE) return AfterMouseKey();
            // A new size is the terminal's, not the paste's.
            return input.code == KEY_RESIZE ? Arrival::typed : Key();
        }
        bool lineFeedOfCrLf = pasting_ && afterCarriageReturn_ && input.code == '\n';
        afterCarriageReturn_ = pasting_ && input.code == '\r';
        if (!lineFeedOfCrLf) return Key();
    }
}

bool KeyReader::Take(int waitMs, Input& input) {
    if (held_) {
        input = *held_;
        held_.reset();
        return true;
    }
    timeout(waitMs);
    input.status = get_wch(&input.code);
    return input.status != ERR;
}

// ncurses has waited for what follows an ESC already, and keeps what it read of a sequence it
// did not know: the rest of a sequence comes at once, or within the terminal's escape delay.
Arrival KeyReader::AfterEscape() {
    Input next;
    if (!Take(0, next)) return Key();  // Esc itself
    if (next.status != OK || !BeginsASequence(next.code)) {
        held_ = next;
        return Key();  // Esc, and a key of its own behind it
    }
    return ReadOn(EscapeSequence{}, next);
}

// ncurses took the start of a mouse report for its mouse key, and leaves the rest of the report
// to the program: it is read on as the sequence that the key's start began.
Arrival KeyReader::AfterMouseKey() {
    static const char* const start = tigetstr("kmous");
    EscapeSequence sequence;
    bool begun = start != nullptr && start != reinterpret_cast<const char*>(-1) &&
                 start[0] == static_cast<char>(kEscape) && start[1] != '\0';
    for (const char* c = begun ? start + 1 : ""; begun && *c != '\0'; ++c) {
        begun = ContinueSequence(sequence, static_cast<unsigned char>(*c)) == SequenceStep::more;
    }
    Input next;
    if (!begun || !Take(kEscapeDelayMs, next)) return Arrival::dropped;
    return ReadOn(std::move(sequence), next);
}

// Reads `sequence` on from `next`, each further character within the escape delay.
Arrival KeyReader::ReadOn(EscapeSequence sequence, Input next) {
    for (;;) {
        auto step =
            next.status == OK ? ContinueSequence(sequence, next.code) : SequenceStep::broken;
        if (step == SequenceStep::complete) return ArrivalOf(MeaningOf(sequence), pasting_);
        if (step == SequenceStep::broken) {
            held_ = next;  // a key of its own, which cut the sequence short
            return Arrival::dropped;
        }
        if (!Take(kEscapeDelayMs, next)) return Arrival::dropped;
    }
}

}  // namespace console
