#include "wide_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(WideText, EveryByteOfTheSetComesBackFromItsCharacter) {
    for (int byte = 32; byte < 256; ++byte) {
        // Byte 127 becomes '?', as the next test expects, so it could not come back as itself.
        if (byte == 127) continue;
        std::string one(1, static_cast<char>(byte));
        auto wide = console::WideOfBytes(one);
        ASSERT_EQ(wide.size(), 1u);
        if (wide[0] == L'\ufffd') continue;  // a byte the set leaves undefined
        EXPECT_EQ(console::BytesOfWide(wide), one) << byte;
    }
}

TEST(WideText, WhatTheSetLacksBecomesAQuestionMark) {
    EXPECT_EQ(console::WideOfBytes("a\tb\x7f"), L"a?b?");
    EXPECT_EQ(console::BytesOfWide(L"C:\\Pengguna\\Andr\u00e9\\\u4e2d.exe"),
              "C:\\Pengguna\\Andr\xe9\\?.exe");
    // The two wide units are a surrogate pair, so they must yield one '?', not two.
    EXPECT_EQ(console::BytesOfWide(L"x\xd83d\xde00y"), "x?y");  // one character, one '?'
}

// A line the console read in its line mode, as the stream front end takes it: typed text and the
// line end it is to end at.
TEST(WideText, ALineReadFromTheConsoleKeepsItsLineEnd) {
    EXPECT_EQ(console::BytesOfWide(L"5\r\n"), "5\r\n");
    EXPECT_EQ(console::BytesOfWide(L"-7\r\n9999\r\n"), "-7\r\n9999\r\n");
    EXPECT_EQ(console::BytesOfWide(L"\x1b\x08\t\x7f"), "\x1b\x08\t\x7f");
}

TEST(WideText, Utf8BecomesUtf16) {
    EXPECT_EQ(console::WideOfUtf8("data \xe2\x82\xac 5\n"), L"data \u20ac 5\n");
    EXPECT_EQ(console::WideOfUtf8(""), L"");
}

}  // namespace
