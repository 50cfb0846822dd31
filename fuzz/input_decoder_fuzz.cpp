// The terminal's input decoder, fed a stream that a terminal, a multiplexer or a paste may send:
// typed keys, and between them what is no key (sequences, replies, mouse reports, bytes of no
// character, pastes' markers), with silences where a person's typing would leave them. Exactly
// the keys typed come out, each marked pasted just when it was, in their order.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input_decoder.hpp"

namespace {

using namespace console;

constexpr int kGapMs = 50;  // longer than the escape delay: what a person leaves between keys

struct Expected {
    bool pasted;
    TerminalInput key;
};

// Reads the fuzzer's bytes as choices; past their end every choice is 0.
class Choices {
  public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Left() const { return at_ < size_; }
    unsigned Next(unsigned below) { return at_ < size_ ? data_[at_++] % below : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class Stream {
  public:
    void Bytes(const std::string& bytes) {
        for (char byte : bytes) decoder_.Take({false, static_cast<unsigned char>(byte)});
        silentMs_ = 0;
        pasteEnding_ = false;
    }
    void KeyCode(std::uint32_t code) {
        decoder_.Take({true, code});
        silentMs_ = 0;
        if (code != static_cast<std::uint32_t>(KEY_RESIZE)) pasteEnding_ = false;
    }
    // As the key reader waits: for what is unfinished as long as the decoder asks, then the rest.
    void Silence(int ms) {
        while (decoder_.Unfinished()) {
            int wait = std::min(decoder_.WaitMs(), ms);
            decoder_.NothingCame(now_, now_ + wait);
            now_ += wait;
            ms -= wait;
        }
        if (ms > 0) decoder_.NothingCame(now_, now_ + ms);
        now_ += ms;
        silentMs_ += ms;
        if (pasteEnding_ || silentMs_ >= kPasteSilenceMs) pasting_ = false;
        pasteEnding_ = false;
    }

    // What the stream should give: a key as a paste would have it, or one never pasted.
    void Expect(TerminalInput key) {
        bool lineFeed = !key.isKeyCode && key.code == '\n';
        if (pasting_ && afterCarriageReturn_ && lineFeed) {
            afterCarriageReturn_ = false;
            return;
        }
        if (pasting_) afterCarriageReturn_ = !key.isKeyCode && key.code == '\r';
        expected_.push_back({pasting_, key});
    }
    // The Esc key and Ctrl+C, which end a paste.
    void ExpectTyped(TerminalInput key) {
        EndPaste();
        expected_.push_back({false, key});
    }
    void ExpectUnpasted(TerminalInput key) { expected_.push_back({false, key}); }
    void PasteStarts() {
        pasting_ = true;
        afterCarriageReturn_ = false;
    }
    void PasteMayEnd() { pasteEnding_ = pasting_; }
    void EndPaste() {
        pasting_ = false;
        pasteEnding_ = false;
    }
    bool Pasting() const { return pasting_; }

    void Check() {
        Silence(2 * kPasteSilenceMs);
        std::size_t next = 0;
        for (Decoded decoded; decoder_.TakeReady(decoded);) {
            if (decoded.arrival != Arrival::typed && decoded.arrival != Arrival::pasted) continue;
            if (next == expected_.size()) std::abort();  // a key nobody typed
            const auto& wanted = expected_[next++];
            if (decoded.key.isKeyCode != wanted.key.isKeyCode) std::abort();
            if (decoded.key.code != wanted.key.code) std::abort();
            if ((decoded.arrival == Arrival::pasted) != wanted.pasted) std::abort();
        }
        if (next != expected_.size()) std::abort();  // a key typed, lost
    }

  private:
    InputDecoder decoder_;
    std::vector<Expected> expected_;
    long long now_ = 0;
    int silentMs_ = 0;
    bool pasting_ = false;
    bool pasteEnding_ = false;  // an end marker came, and only a silence behind it ends the paste
    bool afterCarriageReturn_ = false;
};

TerminalInput Character(char32_t c) {
    return {false, static_cast<std::uint32_t>(c)};
}

std::string Utf8(char32_t c) {
    std::string text;
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return text;
}

// A character a person types: printable ASCII, or beyond it in UTF-8.
char32_t TypedCharacter(Choices& choices) {
    static constexpr char32_t kWide[] = {U'\u00E9', U'\u00A3', U'\u00B5', U'\u20AC',
                                         U'\u4E2D', U'\u00FF', U'\u0100', U'\u2500'};
    if (choices.Next(4) != 0) return U' ' + choices.Next(95);
    return kWide[choices.Next(std::size(kWide))];
}

// A control sequence's parameters and final character, never a paste's marker, a status answer
// or X10's report, which are pieces of their own.
std::string ControlSequenceBody(Choices& choices, std::size_t most) {
    std::string body;
    for (auto count = choices.Next(static_cast<unsigned>(most)); count > 0; --count) {
        body.push_back(static_cast<char>(0x30 + choices.Next(16)));
    }
    if (choices.Next(4) == 0) body.push_back(static_cast<char>(0x20 + choices.Next(16)));
    char final = static_cast<char>(0x40 + choices.Next(63));
    if (final == 'n' || final == '~' || (body.empty() && final == 'M')) final = 'A';
    return body + final;
}

// A reply's string: its text, which never holds its end, and one of the ends (or none, and a
// silence).
void ReplyString(Stream& stream, Choices& choices) {
    static const char* const kIntroducers[] = {"\x1b]", "\x1bP",    "\x1bX",    "\x1b^",
                                               "\x1b_", "\xC2\x9D", "\xC2\x90", "\x9D",
                                               "\x90",  "\xC2\x98", "\x9E",     "\x9F"};
    static const char* const kEnds[] = {"\x07", "\x1b\\", "\xC2\x9C", "\x9C", ""};
    std::string text = kIntroducers[choices.Next(std::size(kIntroducers))];
    for (auto count = choices.Next(200); count > 0; --count) {
        auto byte = static_cast<unsigned char>(0x20 + choices.Next(0xE0));
        if (byte == 0x7F + 1) text += Utf8(TypedCharacter(choices));  // some whole characters
        if (byte == 0x9C || byte == 0xC2) byte = 'x';  // ST, and the start of its UTF-8 form
        text.push_back(static_cast<char>(byte));
    }
    // A whole character before the end: bytes of one cut short would take an 8-bit ST for theirs.
    std::string end = kEnds[choices.Next(std::size(kEnds))];
    stream.Bytes(text + "x" + end);
    if (end.empty()) stream.Silence(kGapMs);
}

void PastedText(Stream& stream, Choices& choices) {
    for (auto count = choices.Next(40); count > 0; --count) {
        switch (choices.Next(5)) {
            case 0: {
                static const char* const kLineEnds[] = {"\r", "\n", "\r\n"};
                std::string end = kLineEnds[choices.Next(3)];
                stream.Bytes(end);
                for (char c : end) stream.Expect(Character(static_cast<unsigned char>(c)));
                break;
            }
            case 1:
                // An end marker: with more of the paste right behind it, the paste goes on.
                stream.Bytes("\x1b[201~");
                stream.PasteMayEnd();
                break;
            default: {
                auto c = TypedCharacter(choices);
                stream.Bytes(Utf8(c));
                stream.Expect(Character(c));
                break;
            }
        }
    }
}

void Piece(Stream& stream, Choices& choices) {
    switch (choices.Next(18)) {
        case 0:
        case 1: {
            auto c = TypedCharacter(choices);
            stream.Bytes(Utf8(c));
            stream.Expect(Character(c));
            break;
        }
        case 2: {  // a control key: Enter, Backspace, Tab, Ctrl+letters; Ctrl+C is never pasted
            char32_t c = choices.Next(2) == 0 ? U'\x7F' : 1 + choices.Next(26);
            stream.Bytes(Utf8(c));
            if (c == 3) {
                stream.ExpectTyped(Character(c));
            } else {
                stream.Expect(Character(c));
            }
            break;
        }
        case 3:  // the Esc key
            stream.Bytes("\x1b");
            stream.Silence(kGapMs);
            stream.ExpectTyped(Character(27));
            break;
        case 4:  // Esc and a control key behind it at once
            stream.Bytes("\x1b\r");
            stream.Expect(Character(27));
            stream.Expect(Character('\r'));
            break;
        case 5:  // Esc twice and a digit at once
            stream.Bytes(
                "\x1b\x1b"
                "5");
            stream.Expect(Character(27));
            stream.Expect(Character(27));
            stream.Expect(Character('5'));
            break;
        case 6: {  // a control sequence, by ESC or 8-bit CSI, or Alt with one
            static const char* const kStarts[] = {"\x1b[", "\xC2\x9B", "\x9B", "\x1b\x1b["};
            stream.Bytes(kStarts[choices.Next(4)] + ControlSequenceBody(choices, 100));
            break;
        }
        case 7:  // SS3
            stream.Bytes(std::string(choices.Next(2) == 0 ? "\x1bO" : "\x8F") +
                         ControlSequenceBody(choices, 3));
            break;
        case 8: {  // Alt with a character
            auto c = TypedCharacter(choices);
            if (c == '[' || c == 'O' || c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_')
                c = 'a';
            stream.Bytes("\x1b" + Utf8(c));
            break;
        }
        case 9:
            ReplyString(stream, choices);
            break;
        case 10: {  // a byte that begins no character, or a character cut short
            static constexpr unsigned char kNone[] = {0xA3, 0xB5, 0xBF, 0xC0, 0xC1,
                                                      0xF5, 0xFF, 0x81, 0x9A};
            if (choices.Next(3) == 0) {
                static const char* const kCut[] = {"\xC3",     "\xE2\x82", "\xF0\x9F\x98",
                                                   "\xED\xA0", "\xE0\x80", "\xF4\x90"};
                stream.Bytes(kCut[choices.Next(std::size(kCut))]);
                stream.Silence(kGapMs);
            } else {
                stream.Bytes(std::string(1, static_cast<char>(kNone[choices.Next(9)])));
            }
            break;
        }
        case 11: {  // an X10 mouse report, its bytes any at all; by ESC or ncurses' mouse key
            std::string report;
            for (int i = 0; i < 3; ++i) report.push_back(static_cast<char>(choices.Next(256)));
            if (choices.Next(2) == 0) {
                stream.Bytes("\x1b[M" + report);
            } else {
                stream.KeyCode(KEY_MOUSE);
                stream.Bytes(report);
            }
            break;
        }
        case 12:  // a paste, closed or left open
            stream.Bytes("\x1b[200~");
            stream.PasteStarts();
            PastedText(stream, choices);
            if (choices.Next(3) != 0) {
                stream.Bytes("\x1b[201~");
                stream.PasteMayEnd();
                stream.Silence(kGapMs);
            }
            break;
        case 13:
            stream.Silence(choices.Next(2) == 0 ? kGapMs : kPasteSilenceMs);
            break;
        case 14:
            stream.Bytes("\x1b[0n");  // a status answer
            break;
        case 15: {  // keys of the description, as ncurses decodes them
            static const int kCodes[] = {KEY_UP, KEY_F(2), KEY_HOME, KEY_BACKSPACE, KEY_ENTER};
            auto code = static_cast<std::uint32_t>(kCodes[choices.Next(5)]);
            stream.KeyCode(code);
            stream.Expect({true, code});
            break;
        }
        case 16:  // a new size, never a paste's
            stream.KeyCode(static_cast<std::uint32_t>(KEY_RESIZE));
            stream.ExpectUnpasted({true, static_cast<std::uint32_t>(KEY_RESIZE)});
            break;
        case 17:  // an end marker on its own: a paste's end, or nothing
            stream.Bytes("\x1b[201~");
            stream.PasteMayEnd();
            stream.Silence(kGapMs);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    Stream stream;
    while (choices.Left()) Piece(stream, choices);
    stream.Check();
    return 0;
}
