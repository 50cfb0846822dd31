// What the terminal sends, made keys of by the input decoder: bytes and silences in, exactly the
// keys typed out, whatever else came between them.
#define NCURSES_WIDECHAR 1
#include "input_decoder.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset.hpp"

namespace console {
namespace {

// Bytes as they came, then a silence (in ms) before what follows.
struct Piece {
    std::string bytes;
    int silenceMs = 0;
};

void Silence(InputDecoder& decoder, long long& now, int ms) {
    // As the reader waits: for what is unfinished as long as the decoder asks, then the rest.
    while (ms > 0 && decoder.Unfinished()) {
        int wait = decoder.WaitMs();
        decoder.NothingCame(now, now + wait);
        now += wait;
        ms -= std::max(wait, 1);
    }
    if (ms > 0) decoder.NothingCame(now, now + ms);
    now += std::max(ms, 0);
}

// The keys that came out: typed ones as their characters in UTF-8, by the console's character set
// (a key code as <code>), each
// pasted one behind a '~', a status answer as <answer>.
std::string Keys(InputDecoder& decoder) {
    std::string keys;
    for (Decoded decoded; decoder.TakeReady(decoded);) {
        if (decoded.arrival == Arrival::statusAnswer) keys += "<answer>";
        if (decoded.arrival != Arrival::typed && decoded.arrival != Arrival::pasted) continue;
        if (decoded.arrival == Arrival::pasted) keys += '~';
        if (decoded.key.isKeyCode) {
            keys += "<" + std::to_string(decoded.key.code) + ">";
        } else {
            auto byte = ByteOfCodePoint(decoded.key.code);
            keys += decoded.key.code < 0x80 ? std::string(1, static_cast<char>(decoded.key.code))
                                            : Utf8OfByte(byte.value_or('?'));
        }
    }
    return keys;
}

std::string Decode(const std::vector<Piece>& pieces, InputCharset charset = {}) {
    InputDecoder decoder(charset);
    long long now = 0;
    for (const auto& piece : pieces) {
        for (char byte : piece.bytes) {
            decoder.Take({false, static_cast<unsigned char>(byte)});
        }
        Silence(decoder, now, piece.silenceMs);
    }
    Silence(decoder, now, 2 * kPasteSilenceMs);
    return Keys(decoder);
}

struct DecodeCase {
    const char* name;
    std::vector<Piece> pieces;
    std::string keys;
};

void ExpectKeys(const std::vector<DecodeCase>& cases, InputCharset charset = {}) {
    for (const auto& c : cases) EXPECT_EQ(Decode(c.pieces, charset), c.keys) << c.name;
}

// Before, a byte that began no character held back every key behind it until a silence.
TEST(InputDecoder, ABytethatMakesNoCharacterIsDroppedAloneAndHoldsNothingBack) {
    ExpectKeys({
        {"Latin-1 é",
         {{"7\xE9"
           "123\r"}},
         "7123\r"},
        {"a lone continuation byte",
         {{"7\xA3"
           "12\r"}},
         "712\r"},
        {"a lead byte cut short",
         {{"7\xC3"
           "12\r"}},
         "712\r"},
        {"a byte UTF-8 never has",
         {{"7\xFF"
           "12\r"}},
         "712\r"},
        {"a surrogate",
         {{"7\xED\xA0\x80"
           "12\r"}},
         "712\r"},
        {"an overlong form",
         {{"7\xC0\xB8"
           "12\r"}},
         "712\r"},
        {"a character cut short by a silence", {{"7\xE2\x82", 100}, {"8"}}, "78"},
        {"a character after a cut one", {{"\xE2\xC3\xA9"}}, "\xC3\xA9"},
        {"8-bit meta: Alt+5 and Alt+1",
         {{"7\xB5\xB1"
           "8"}},
         "78"},
        {"whole characters", {{"\xC3\xA9\xE2\x82\xAC"}}, "\xC3\xA9\xE2\x82\xAC"},
    });
}

TEST(InputDecoder, SequencesAndTheTerminalsRepliesTypeNothing) {
    ExpectKeys({
        {"Ctrl+Left, xterm's",
         {{"7\x1b[1;5D"
           "8"}},
         "78"},
        {"a modifier no description names", {{"\x1b[1;9Dx"}}, "x"},
        {"F1 by SS3, and with a modifier",
         {{"\x1bOP\x1bO1;5P"
           "5"}},
         "5"},
        {"a control sequence of any length", {{"7\x1b[" + std::string(300, '1') + "m8"}}, "78"},
        {"X10 mouse reports, bytes past UTF-8's among them",
         {{"\x1b[M !!\x1b[M\xE0\xF5\xC3"
           "1"}},
         "1"},
        {"an SGR mouse report", {{"\x1b[<0;10;5M7"}}, "7"},
        {"focus in and out",
         {{"\x1b[I\x1b[O"
           "7"}},
         "7"},
        {"OSC 11's answer, ended by BEL",
         {{"7\x1b]11;rgb:0000/0000/0000\x07"
           "8"}},
         "78"},
        {"OSC 10's, ended by ST", {{"7\x1b]10;rgb:ffff/ffff/ffff\x1b\\8"}}, "78"},
        {"OSC 52's clipboard",
         {{"7\x1b]52;c;" + std::string(5000, 'A') +
           "\x07"
           "8"}},
         "78"},
        {"DECRQSS's answer", {{"7\x1bP1$r0m\x1b\\8"}}, "78"},
        {"XTGETTCAP's answer", {{"7\x1bP1+r544e=787465726d\x1b\\8"}}, "78"},
        {"APC, PM and SOS", {{"7\x1b_Gi=1;OK\x1b\\\x1b^12\x1b\\\x1bX34\x1b\\8"}}, "78"},
        {"8-bit CSI and OSC, in UTF-8",
         {{"7\xC2\x9B"
           "1;2R\xC2\x9D"
           "11;rgb:0/0/0\xC2\x9C"
           "8"}},
         "78"},
        {"8-bit CSI and OSC, as bytes",
         {{"7\x9B"
           "1;2R\x9D"
           "11;0\x9C"
           "8"}},
         "78"},
        {"a string with UTF-8 in it",
         {{"\x1b]2;\xC3\xA9t\xC3\xA9\x07"
           "5"}},
         "5"},
        {"a string cut short by a silence", {{"7\x1b]11;rgb:00", 100}, {"8"}}, "78"},
        {"a string cut short by Enter", {{"\x1b]11;rgb\r"}}, "\r"},
        {"a string cut short by another sequence",
         {{"\x1b]11;rgb\x1b[A"
           "5"}},
         "5"},
        {"a sequence cut short by a silence", {{"\x1b[1;5", 100}, {"7"}}, "7"},
        {"a sequence cut short by Enter", {{"\x1b[1;5\r"}}, "\r"},
        {"a status answer", {{"\x1b[0n"}}, "<answer>"},
    });
}

TEST(InputDecoder, EscAndAltAreToldApartByWhatFollowsAndWhen) {
    ExpectKeys({
        {"Esc alone",
         {{"\x1b", 100}, {"5"}},
         "\x1b"
         "5"},
        {"Alt with a character",
         {{"\x1b"
           "5\x1bx7"}},
         "7"},
        {"Alt+] with a silence behind it", {{"\x1b]", 100}, {"12\r"}}, "12\r"},
        {"Esc, then Enter", {{"\x1b\r"}}, "\x1b\r"},
        {"Esc twice, then a digit",
         {{"\x1b\x1b"
           "5"}},
         "\x1b\x1b"
         "5"},
        {"Esc twice alone", {{"\x1b\x1b", 100}}, "\x1b\x1b"},
        {"Esc three times, then a digit",
         {{"\x1b\x1b\x1b"
           "5"}},
         "\x1b\x1b\x1b"
         "5"},
        {"Alt+Up as rxvt sends it", {{"\x1b\x1b[A7"}}, "7"},
        {"Alt with an invalid byte",
         {{"\x1b\xE9"
           "5"}},
         "5"},
    });
}

TEST(InputDecoder, APasteIsMarkedAndBoundedByWhatAPersonCanDo) {
    ExpectKeys({
        {"a paste, CR LF one line end", {{"1\x1b[200~2\r\n3\x1b[201~", 100}, {"4"}}, "1~2~\r~34"},
        {"an end marker with more of the paste behind it",
         {{"\x1b[200~1\r\x1b[201~2\r3\r\x1b[201~", 100}, {"4"}},
         "~1~\r~2~\r~3~\r4"},
        {"a start marker never ended: a second of silence ends it",
         {{"\x1b[200~", 500}, {"1", kPasteSilenceMs}, {"2"}},
         "~12"},
        {"the Esc key ends it",
         {{"\x1b[200~1", 300}, {"\x1b", 100}, {"2"}},
         "~1\x1b"
         "2"},
        {"Ctrl+C ends it",
         {{"\x1b[200~1\x03"
           "2"}},
         "~1\x03"
         "2"},
        {"an Esc within the pasted text is the paste's",
         {{"\x1b[200~\x1b\r\x1b[201~"}},
         "~\x1b~\r"},
        {"an end marker with no paste is nothing", {{"\x1b[201~1"}}, "1"},
    });
}

// A locale of one byte a character: its bytes are its characters, its 8-bit controls still
// begin sequences.
TEST(InputDecoder, ALocaleOfOneByteACharacterTypesItsOwnBytes) {
    InputCharset latin1;
    latin1.utf8 = false;
    for (unsigned byte = 0; byte < 256; ++byte) latin1.ofByte[byte] = byte;
    ExpectKeys(
        {
            {"é and £",
             {{"7\xE9\xA3"
               "8"}},
             "7\xC3\xA9\xC2\xA3"
             "8"},
            {"8-bit CSI",
             {{"7\x9B"
               "1;2R8"}},
             "78"},
            {"an X10 mouse report",
             {{"\x1b[M\xE0\xF5\xC3"
               "1"}},
             "1"},
        },
        latin1);
}

// ncurses decodes the keys of the description: what it gives as a key code comes out as it is,
// but behind an ESC (Alt with the key); its mouse key begins the rest of a report.
TEST(InputDecoder, KeyCodesOfTheDescription) {
    InputDecoder decoder;
    auto key = [&](int code) { decoder.Take({true, static_cast<std::uint32_t>(code)}); };
    auto bytes = [&](std::string_view text) {
        for (char byte : text) decoder.Take({false, static_cast<unsigned char>(byte)});
    };
    key(KEY_UP);
    bytes("\x1b");
    key(KEY_UP);  // Alt+Up
    key(KEY_MOUSE);
    bytes(
        "\xE0\xF5\xC3"
        "5");
    bytes("\x1b[200~1");
    key(KEY_RESIZE);  // the terminal's, not the paste's
    bytes("\x1b[201~");
    long long now = 0;
    Silence(decoder, now, 100);
    EXPECT_EQ(Keys(decoder),
              "<" + std::to_string(KEY_UP) + ">5~1<" + std::to_string(KEY_RESIZE) + ">");
}

}  // namespace
}  // namespace console
