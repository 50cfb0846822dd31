// What the terminal sends, past what ncursesw decodes, as plain data: bytes (and ncurses' key
// codes for the keys of the terminal's description) in, keys and what is no key out, so that it
// can be fed any bytes without a terminal.
//
// Nothing that is not a key types anything, and nothing of it holds back a key behind it:
//   - A byte that makes no character of the locale (UTF-8, or one byte a character) is dropped on
//     its own: an 8-bit meta byte, a Latin-1 byte on a UTF-8 terminal, a character cut short.
//   - Escape sequences are read whole and dropped: a control sequence of any length (ESC [ or
//     CSI), SS3 (ESC O), Alt with a character (ESC and the character), X10's mouse report (ESC [ M
//     and three bytes as they are), and the strings of the terminal's replies (OSC, DCS, SOS, PM
//     and APC, by ESC or by their 8-bit introducers), up to their end (BEL, ST), however long.
//   - What follows an ESC comes at once, or within the escape delay of the byte before it: a
//     silence ends a sequence (dropped) and makes a lone ESC the Esc key. A second ESC begins only
//     a control sequence or SS3 (Alt with a key that sends one); before anything else it is Esc.
//   - The markers of a bracketed paste say which keys were pasted. The Esc key (an ESC with a
//     silence behind it) and Ctrl+C are never pasted, and end a paste left open; so does a second
//     of silence. An end marker with more of the paste right behind it (within the escape delay)
//     is part of the pasted text: the paste goes on.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "terminal_keys.hpp"

namespace console {

// How long a sequence's next byte may take before the sequence is taken as ended, and how long
// ncurses waits for the rest of a key's sequence.
inline constexpr int kEscapeDelayMs = 40;
// A paste whose end marker has not come after this long a silence is taken as ended.
inline constexpr int kPasteSilenceMs = 1000;

// How the terminal's bytes make characters: UTF-8, or one byte each as a table says.
struct InputCharset {
    static constexpr char32_t kNone = 0xFFFFFFFF;  // a byte that is no character
    bool utf8 = true;
    std::array<char32_t, 256> ofByte{};  // without utf8: each byte's character, or kNone
};

enum class Arrival : unsigned char {
    nothing,       // no input came in the time waited
    typed,         // a key typed
    pasted,        // a key of a paste
    dropped,       // what is no key: a sequence, a reply, a byte of no character, a paste's marker
    statusAnswer,  // the terminal's answer to a status request
};

// One thing the decoder made of its input: for typed and pasted keys, the key (a character, or a
// key code as ncurses gave it).
struct Decoded {
    Arrival arrival = Arrival::nothing;
    TerminalInput key;
};

class InputDecoder {
  public:
    // `mouseStart`: the sequence the description names for a mouse report (kmous), which ncurses
    // decodes as KEY_MOUSE and leaves the rest of the report to the program.
    explicit InputDecoder(InputCharset charset = {}, std::string mouseStart = "\x1b[M");

    // The next input: a byte, or one of ncurses' key codes.
    void Take(TerminalInput input);
    // The terminal sent nothing from `fromMs` to `toMs`: what waited for more is ended when the
    // wait was WaitMs(), and a paste left open ends after a silence of kPasteSilenceMs.
    void NothingCame(long long fromMs, long long toMs);

    // Whether a sequence, a character or a paste's end waits for more, which may come within
    // WaitMs().
    bool Unfinished() const;
    // How long to wait for more of what is unfinished: after an ESC, none (ncurses waited for the
    // escape delay before it gave the ESC); within a sequence, the escape delay.
    int WaitMs() const;

    // Takes the oldest thing made into `decoded`; false when none is ready.
    bool TakeReady(Decoded& decoded);

    // Whether the keys now come as a paste's.
    bool Pasting() const { return pasting_; }

  private:
    enum class State : unsigned char {
        ground,
        character,     // bytes of a UTF-8 character to come
        escape,        // an ESC (or two) read, what follows it decides
        sequence,      // a control sequence or SS3
        mouseReport,   // the three bytes of an X10 mouse report
        string,        // a reply's string
        stringEscape,  // an ESC within one: ST if a backslash follows
    };

    void TakeByte(unsigned char byte);
    void TakeCharacter(char32_t character);
    void TakeKeyCode(std::uint32_t code);
    void InGround(char32_t character);
    void AfterEscape(char32_t character);
    void InSequence(char32_t character);
    void InString(char32_t character);
    void Begin(State state, std::string body = {});
    void Ended();
    void CutCharacter();
    void Key(TerminalInput key);
    void TypedKey(TerminalInput key);
    void Emit(Arrival arrival, TerminalInput key = {});
    void SequenceComplete();

    InputCharset charset_;
    std::string mouseStart_;
    State state_ = State::ground;
    std::deque<Decoded> ready_;
    // A UTF-8 character under way: its code so far, the bytes still to come, the range the next
    // one must lie in.
    static constexpr char32_t kNoCharacter = InputCharset::kNone;
    State partialState_ = State::ground;  // the state the character is read in
    char32_t partial_ = 0;
    int bytesLeft_ = 0;
    unsigned char nextLow_ = 0x80, nextHigh_ = 0xBF;
    int escapes_ = 0;                   // ESCs read in State::escape: 1, or 2
    std::string body_;                  // what followed the ESC of a sequence, as far as it is kept
    int reportLeft_ = 0;                // bytes of an X10 mouse report still to come
    bool pasting_ = false;              // between the markers of a bracketed paste
    bool pasteEndSeen_ = false;         // an end marker, which more of the paste may follow
    long long quietFrom_ = -1;          // since when nothing came; -1: something just came
    bool afterCarriageReturn_ = false;  // a pasted LF right behind a CR ends the same line
};

}  // namespace console
