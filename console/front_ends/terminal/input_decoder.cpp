#define NCURSES_WIDECHAR 1

#include "input_decoder.hpp"

#include <curses.h>

namespace console {

namespace {

constexpr char32_t kEscape = 27;
constexpr char32_t kBell = 7;
constexpr char32_t kControlC = 3;
constexpr char32_t kCancel = 0x18;
constexpr char32_t kSubstitute = 0x1A;
constexpr char32_t kDelete = 0x7F;
// The 8-bit forms of the introducers, and the string terminator.
constexpr char32_t kCsi = 0x9B;
constexpr char32_t kSs3 = 0x8F;
constexpr char32_t kStringTerminator = 0x9C;

constexpr std::size_t kLongestKept = 64;  // more of a sequence tells nothing more
constexpr int kX10ReportBytes = 3;        // button, column, row

bool IsC1(char32_t c) {
    return c >= 0x80 && c <= 0x9F;
}

// What begins a reply's string after an ESC, and its 8-bit form: OSC, DCS, SOS, PM, APC.
bool BeginsAString(char32_t afterEscape) {
    switch (afterEscape) {
        case ']':
        case 'P':
        case 'X':
        case '^':
        case '_':
            return true;
        default:
            return false;
    }
}

bool IsStringIntroducer(char32_t c) {
    return c == 0x9D || c == 0x90 || c == 0x98 || c == 0x9E || c == 0x9F;
}

bool IsParameterOrIntermediate(char32_t c) {
    return c >= 0x20 && c <= 0x3F;
}

bool IsFinal(char32_t c) {
    return c >= 0x40 && c <= 0x7E;
}

TerminalInput Character(char32_t c) {
    return {false, static_cast<std::uint32_t>(c)};
}

}  // namespace

InputDecoder::InputDecoder(InputCharset charset, std::string mouseStart)
    : charset_(charset), mouseStart_(std::move(mouseStart)) {}

void InputDecoder::Take(TerminalInput input) {
    quietFrom_ = -1;
    bool resize = input.isKeyCode && input.code == static_cast<std::uint32_t>(KEY_RESIZE);
    // Anything right behind an end marker is more of the paste; a new size is the terminal's.
    if (!resize) pasteEndSeen_ = false;
    if (input.isKeyCode) {
        TakeKeyCode(input.code);
    } else {
        TakeByte(static_cast<unsigned char>(input.code));
    }
}

void InputDecoder::NothingCame(long long fromMs, long long toMs) {
    if (state_ == State::character) CutCharacter();
    switch (state_) {
        case State::escape:
            state_ = State::ground;
            for (int escape = 0; escape < escapes_; ++escape) TypedKey(Character(kEscape));
            break;
        case State::sequence:
        case State::mouseReport:
        case State::string:
        case State::stringEscape:
            Ended();
            break;
        case State::ground:
        case State::character:
            if (pasteEndSeen_) pasting_ = false;
            pasteEndSeen_ = false;
            break;
    }
    if (quietFrom_ < 0) quietFrom_ = fromMs;
    if (pasting_ && toMs - quietFrom_ >= kPasteSilenceMs) pasting_ = false;
}

bool InputDecoder::Unfinished() const {
    return state_ != State::ground || pasteEndSeen_;
}

int InputDecoder::WaitMs() const {
    return state_ == State::escape ? 0 : kEscapeDelayMs;
}

bool InputDecoder::TakeReady(Decoded& decoded) {
    if (ready_.empty()) return false;
    decoded = ready_.front();
    ready_.pop_front();
    return true;
}

void InputDecoder::TakeByte(unsigned char byte) {
    if (state_ == State::mouseReport) {  // its bytes are numbers, taken as they are
        if (--reportLeft_ == 0) Ended();
        return;
    }
    if (!charset_.utf8) {
        auto character = charset_.ofByte[byte];
        TakeCharacter(character == InputCharset::kNone ? kNoCharacter : character);
        return;
    }
    if (state_ == State::character) {
        if (byte >= nextLow_ && byte <= nextHigh_) {
            partial_ = (partial_ << 6) | (byte & 0x3Fu);
            nextLow_ = 0x80;
            nextHigh_ = 0xBF;
            if (--bytesLeft_ == 0) {
                state_ = partialState_;
                TakeCharacter(partial_);
            }
            return;
        }
        CutCharacter();
        TakeByte(byte);
        return;
    }
    if (byte < 0x80) {
        TakeCharacter(byte);
        return;
    }
    int more = byte >= 0xC2 && byte <= 0xDF   ? 1
               : byte >= 0xE0 && byte <= 0xEF ? 2
               : byte >= 0xF0 && byte <= 0xF4 ? 3
                                              : 0;
    if (more == 0) {
        // No UTF-8 begins so: an 8-bit control stands for itself, any other byte is none.
        TakeCharacter(IsC1(byte) ? byte : kNoCharacter);
        return;
    }
    partialState_ = state_;
    state_ = State::character;
    bytesLeft_ = more;
    partial_ = byte & (0x7Fu >> (more + 1));
    nextLow_ = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
    nextHigh_ = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
}

void InputDecoder::TakeCharacter(char32_t character) {
    switch (state_) {
        case State::ground:
            InGround(character);
            break;
        case State::escape:
            AfterEscape(character);
            break;
        case State::sequence:
            InSequence(character);
            break;
        case State::string:
        case State::stringEscape:
            InString(character);
            break;
        case State::character:
        case State::mouseReport:
            break;  // taken as bytes
    }
}

void InputDecoder::TakeKeyCode(std::uint32_t code) {
    bool resize = code == static_cast<std::uint32_t>(KEY_RESIZE);
    bool mouse = code == static_cast<std::uint32_t>(KEY_MOUSE);
    if (state_ == State::character) CutCharacter();
    if (state_ == State::escape) {
        state_ = State::ground;
        if (resize) {
            for (int escape = 0; escape < escapes_; ++escape) Key(Character(kEscape));
        } else if (!mouse) {
            Emit(Arrival::dropped);  // Alt with a key of the description
            return;
        }
    } else if (state_ != State::ground) {
        Ended();  // a key cut the sequence short
    }
    if (resize) {
        Emit(Arrival::typed, {true, code});
    } else if (mouse) {
        // ncurses took the start of a mouse report for its key and leaves the rest to the program:
        // read on as the sequence that the key's start began.
        if (mouseStart_.size() < 2 || mouseStart_[0] != static_cast<char>(kEscape)) {
            Emit(Arrival::dropped);
            return;
        }
        Begin(State::escape);
        escapes_ = 1;
        for (char c : mouseStart_.substr(1)) TakeCharacter(static_cast<unsigned char>(c));
    } else {
        Key({true, code});
    }
}

void InputDecoder::InGround(char32_t character) {
    if (character == kEscape) {
        Begin(State::escape);
        escapes_ = 1;
    } else if (character == kNoCharacter) {
        Emit(Arrival::dropped);
    } else if (character == kCsi || character == kSs3) {
        Begin(State::sequence, character == kCsi ? "[" : "O");
    } else if (IsStringIntroducer(character)) {
        Begin(State::string);
    } else if (IsC1(character)) {
        Emit(Arrival::dropped);
    } else if (character == kControlC) {
        TypedKey(Character(character));
    } else {
        Key(Character(character));
    }
}

void InputDecoder::AfterEscape(char32_t character) {
    if (character == '[' || character == 'O') {
        // After a second ESC too: Alt with a key that sends a sequence.
        Begin(State::sequence, std::string(1, static_cast<char>(character)));
        return;
    }
    if (character == kEscape) {
        if (escapes_ == 2) Key(Character(kEscape));  // the oldest of three is Esc
        escapes_ = 2;
        return;
    }
    if (escapes_ == 1 && BeginsAString(character)) {
        Begin(State::string);
        return;
    }
    if (escapes_ == 1 && character >= 0x20 && character != kDelete) {
        Ended();  // Alt with a character
        return;
    }
    // Esc, and a key of its own behind it.
    state_ = State::ground;
    for (int escape = 0; escape < escapes_; ++escape) Key(Character(kEscape));
    InGround(character);
}

void InputDecoder::InSequence(char32_t character) {
    if (IsParameterOrIntermediate(character)) {
        if (body_.size() < kLongestKept) body_.push_back(static_cast<char>(character));
        return;
    }
    if (!IsFinal(character)) {
        Ended();  // cut short: the character is a key of its own
        InGround(character);
        return;
    }
    if (body_.size() < kLongestKept) body_.push_back(static_cast<char>(character));
    if (body_ == "[M") {
        state_ = State::mouseReport;
        reportLeft_ = kX10ReportBytes;
        return;
    }
    SequenceComplete();
}

void InputDecoder::InString(char32_t character) {
    if (state_ == State::stringEscape) {
        Ended();
        if (character == '\\') return;  // ST
        // Cut short by another sequence.
        Begin(State::escape);
        escapes_ = 1;
        AfterEscape(character);
        return;
    }
    if (character == kBell || character == kStringTerminator || character == kCancel ||
        character == kSubstitute) {
        Ended();
    } else if (character == kEscape) {
        state_ = State::stringEscape;
    } else if (character < 0x20) {
        Ended();  // cut short: the control is a key of its own
        InGround(character);
    }
}

// A character cut short: the bytes so far are none, in what it was read in.
void InputDecoder::CutCharacter() {
    state_ = partialState_;
    TakeCharacter(kNoCharacter);
}

void InputDecoder::Begin(State state, std::string body) {
    state_ = state;
    body_ = std::move(body);
}

void InputDecoder::Ended() {
    state_ = State::ground;
    Emit(Arrival::dropped);
}

void InputDecoder::SequenceComplete() {
    state_ = State::ground;
    if (body_ == "[200~") {
        pasting_ = true;
        afterCarriageReturn_ = false;
    } else if (body_ == "[201~") {
        pasteEndSeen_ = pasting_;
    } else if (body_.size() > 1 && body_.front() == '[' && body_.back() == 'n') {
        Emit(Arrival::statusAnswer);
        return;
    }
    Emit(Arrival::dropped);
}

void InputDecoder::Key(TerminalInput key) {
    if (!pasting_) {
        Emit(Arrival::typed, key);
        return;
    }
    bool lineFeed = !key.isKeyCode && key.code == '\n';
    bool lineFeedOfCrLf = afterCarriageReturn_ && lineFeed;
    afterCarriageReturn_ = !key.isKeyCode && key.code == '\r';
    if (!lineFeedOfCrLf) Emit(Arrival::pasted, key);
}

// The Esc key and Ctrl+C are never a paste's: they end one left open.
void InputDecoder::TypedKey(TerminalInput key) {
    pasting_ = false;
    pasteEndSeen_ = false;
    Emit(Arrival::typed, key);
}

void InputDecoder::Emit(Arrival arrival, TerminalInput key) {
    ready_.push_back({arrival, key});
}

}  // namespace console
