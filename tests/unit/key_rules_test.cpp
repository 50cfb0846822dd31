// The two key rules side by side: a typed character (terminal, page) and a stream's input byte.
#include "key_rules.hpp"

#include <gtest/gtest.h>

namespace {

using console::KeyKind;

TEST(KeyRules, TypedCharactersAndStreamBytesAgreeButForDelete) {
    const struct {
        unsigned char byte;
        KeyKind typed;
        KeyKind stream;
    } cases[] = {
        {'7', KeyKind::character, KeyKind::character},
        {' ', KeyKind::character, KeyKind::character},
        {'\r', KeyKind::enter, KeyKind::enter},
        {'\n', KeyKind::enter, KeyKind::enter},
        {8, KeyKind::backspace, KeyKind::backspace},
        {3, KeyKind::breakKey, KeyKind::breakKey},
        {'\t', KeyKind::dropped, KeyKind::dropped},
        {27, KeyKind::dropped, KeyKind::dropped},
        {26, KeyKind::dropped, KeyKind::dropped},
        {0, KeyKind::dropped, KeyKind::dropped},
        // A terminal's Backspace key sends DEL; in a pipe it is a byte of the text.
        {127, KeyKind::backspace, KeyKind::character},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(console::KeyOfTypedCharacter(c.byte).kind, c.typed) << int{c.byte};
        auto stream = console::KeyOfStreamByte(c.byte);
        EXPECT_EQ(stream.kind, c.stream) << int{c.byte};
        if (stream.kind == KeyKind::character) {
            EXPECT_EQ(stream.byte, c.byte);
        }
    }
}

TEST(KeyRules, StreamBytesAboveAsciiAreTheConsolesOwnCharacters) {
    for (unsigned byte = 128; byte < 256; ++byte) {
        auto key = console::KeyOfStreamByte(static_cast<unsigned char>(byte));
        EXPECT_EQ(key.kind, KeyKind::character) << byte;
        EXPECT_EQ(key.byte, byte);
    }
    // A typed character takes its byte from the character set: the euro sign is byte 128.
    EXPECT_EQ(console::KeyOfTypedCharacter(U'\u20AC').byte, 0x80);
}

}  // namespace
