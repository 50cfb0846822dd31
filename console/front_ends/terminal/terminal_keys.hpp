// What a key read from a terminal means to the console. Plain data in and out, so that it can be
// tested without a terminal.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>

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

// A sequence a terminal sends in place of a key, or as a report, read after its ESC: a control
// sequence (ESC [, parameters, a final character), a key of SS3 (ESC O), Alt with a character
// (ESC and the character), or X10's mouse report (ESC [ M and three characters taken as they
// are). None of them is typed; the front end drops each whole.
struct EscapeSequence {
    std::string body;     // what followed the ESC so far
    int reportLeft = -1;  // characters of an X10 mouse report still to come; -1 before its M
};

enum class SequenceStep : unsigned char {
    more,      // the character belongs to the sequence, which goes on
    complete,  // the character ended the sequence
    broken,    // the character belongs to no sequence: it is a key of its own
};

// Whether `character`, right behind an ESC, begins a sequence; any other is a key of its own.
bool BeginsASequence(char32_t character);

// Takes the next character that followed the ESC (or ncurses' decoding of a prefix of one).
SequenceStep ContinueSequence(EscapeSequence& sequence, char32_t character);

// What a complete sequence says to the front end, beyond being no key.
enum class SequenceMeaning : unsigned char {
    none,
    pasteStart,    // CSI 200 ~: a bracketed paste begins
    pasteEnd,      // CSI 201 ~: it ends
    statusAnswer,  // CSI ... n: the terminal answers a status request
};

SequenceMeaning MeaningOf(const EscapeSequence& sequence);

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
