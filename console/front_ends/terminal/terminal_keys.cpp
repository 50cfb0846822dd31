#define NCURSES_WIDECHAR 1

#include "terminal_keys.hpp"

#include <curses.h>

#include "key.hpp"
#include "key_rules.hpp"

namespace console {

namespace {
// The compiled form of a description counts its extended capabilities in a signed 16-bit number.
constexpr std::uint32_t kMostExtendedCapabilities = 32768;

// Key codes of the console's own, one for each character a keypad key types: where ncurses'
// codes are 16 bits wide, far above those of any description.
constexpr std::uint32_t kFirstKeypadCode = 0xF000;
constexpr std::uint32_t kKeypadCodes = 128;
static_assert(kFirstKeypadCode >= KEY_MAX + kMostExtendedCapabilities);
static_assert(kFirstKeypadCode + kKeypadCodes <= 0xFFFF);

// SS3 and a final character, as VT100 and its followers send them.
constexpr KeypadSequence kKeypadSequences[] = {
    {"\x1bOp", '0'}, {"\x1bOq", '1'}, {"\x1bOr", '2'},  {"\x1bOs", '3'}, {"\x1bOt", '4'},
    {"\x1bOu", '5'}, {"\x1bOv", '6'}, {"\x1bOw", '7'},  {"\x1bOx", '8'}, {"\x1bOy", '9'},
    {"\x1bOk", '+'}, {"\x1bOm", '-'}, {"\x1bOj", '*'},  {"\x1bOo", '/'}, {"\x1bOn", '.'},
    {"\x1bOl", ','}, {"\x1bOX", '='}, {"\x1bOM", '\r'},
};

}  // namespace

std::span<const KeypadSequence> KeypadSequences() {
    return kKeypadSequences;
}

std::uint32_t KeypadKeyCode(char typed) {
    return kFirstKeypadCode + static_cast<unsigned char>(typed);
}

std::uint32_t FirstCodeNoDescriptionReaches() {
    return KEY_MAX + kMostExtendedCapabilities;
}

Key KeyOfTerminalInput(TerminalInput input) {
    if (input.isKeyCode) {
        if (input.code >= kFirstKeypadCode && input.code < kFirstKeypadCode + kKeypadCodes) {
            return KeyOfTerminalInput({false, input.code - kFirstKeypadCode});
        }
        // Terminals send either 127, 8 or their own Backspace key code for Backspace.
        if (input.code == KEY_BACKSPACE) return {KeyKind::backspace};
        if (input.code == KEY_ENTER) return {KeyKind::enter};
        return {KeyKind::dropped};
    }
    return KeyOfTypedCharacter(static_cast<char32_t>(input.code));
}

void KeepPasted(WaitingKeys& waiting, Key key) {
    waiting.keys.push_back(key);
}

void KeepTypedBehind(WaitingKeys& waiting, Key key) {
    if (waiting.typedBehind == kKeyBufferSize) return;
    waiting.keys.push_back(key);
    ++waiting.typedBehind;
}

bool TakeWaiting(WaitingKeys& waiting, Key& key) {
    if (waiting.keys.empty()) return false;
    key = waiting.keys.front();
    waiting.keys.pop_front();
    if (waiting.keys.empty()) waiting.typedBehind = 0;
    return true;
}

}  // namespace console
