// What a key read from a terminal means to the console. Plain data in and out, so that it can be
// tested without a terminal.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "key.hpp"

namespace console {

// A key as ncursesw decodes it: a character, or (isKeyCode) one of its KEY_ codes.
struct TerminalInput {
    bool isKeyCode = false;
    std::uint32_t code = 0;
};

Key KeyOfTerminalInput(TerminalInput input);

// A sequence that a keypad key sends in the keypad's application mode, which the front end turns
// on with the rest of the keypad, and the character the key types in its numeric mode. Many
// terminal descriptions (tmux's and screen's among them) name none or only a few of them.
struct KeypadSequence {
    const char* sequence;
    char typed;
};
std::span<const KeypadSequence> KeypadSequences();

// The key code under which the front end defines the keypad key that types `typed`: above every
// code that ncurses gives a key of a terminal's description, so that no other key shares it.
std::uint32_t KeypadKeyCode(char typed);

// The codes ncurses gives the keys of a terminal's description stay below this one: the keys of
// its own stop at KEY_MAX, and each extended capability of a description takes the next code,
// of which a compiled description holds fewer than 32768.
std::uint32_t FirstCodeNoDescriptionReaches();

// Keys that wait in the front end for the program's reads: all of a paste, however long, and
// behind it the keys typed while pasted ones still wait, as many as the console keeps of keys
// typed ahead (key_buffer.hpp), so that a paste is neither cut nor overtaken.
struct WaitingKeys {
    std::deque<Key> keys;
    std::size_t typedBehind = 0;  // of the keys, those typed behind a paste
};

void KeepPasted(WaitingKeys& waiting, Key key);
// A typed key that finds as many typed keys waiting as the console keeps is dropped.
void KeepTypedBehind(WaitingKeys& waiting, Key key);
// Takes the oldest key that waits into `key`; false when none does.
bool TakeWaiting(WaitingKeys& waiting, Key& key);

}  // namespace console
