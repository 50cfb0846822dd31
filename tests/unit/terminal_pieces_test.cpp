// The terminal front end's pure pieces: the character set, the keys, the layout of the view and
// the title.
#include <curses.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "charset.hpp"
#include "key_buffer.hpp"
#include "terminal_keys.hpp"
#include "window_layout.hpp"

namespace console {
namespace {

TEST(CharacterSet, TypedCharactersBecomeWindows1252Bytes) {
    const struct {
        char32_t typed;
        std::optional<unsigned char> byte;
    } cases[] = {
        {U'a', 'a'},
        {U'~', '~'},
        {U'\u00E9', 0xE9},
        {U'\u00A0', 0xA0},
        {U'\u00FF', 0xFF},
        {U'\u20AC', 0x80},
        {U'\u2122', 0x99},
        {U'\u0178', 0x9F},
        {U'\u0100', std::nullopt},
        {U'\u4E2D', std::nullopt},
        {U'\U0001F600', std::nullopt},
        {U'\u0081', std::nullopt},
        {U'\uFFFD', std::nullopt},
        {U'\x7F', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ByteOfCodePoint(c.typed), c.byte) << static_cast<unsigned>(c.typed);
    }
}

TEST(CharacterSet, EveryByteTheSetDefinesShowsAsTheCharacterThatTypesIt) {
    for (int byte = 32; byte < 256; ++byte) {
        char32_t shown = CodePointOfByte(static_cast<unsigned char>(byte));
        if (shown == U'\uFFFD') continue;
        EXPECT_EQ(ByteOfCodePoint(shown), byte) << byte;
    }
    EXPECT_EQ(Utf8OfByte('A'), "A");
    EXPECT_EQ(Utf8OfByte(0xE9), "\xC3\xA9");
    EXPECT_EQ(Utf8OfByte(0x80), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8OfByte(0x81), "\xEF\xBF\xBD");
}

TEST(TerminalLayout, ATitleLineStandsAboveTheWindowWhenThereIsRoom) {
    auto roomy = LayoutFor(40, 120);
    EXPECT_TRUE(roomy.titled);
    EXPECT_EQ(roomy.top, 1);
    EXPECT_EQ(roomy.rows, 25);
    EXPECT_EQ(roomy.columns, 80);
    auto exact = LayoutFor(25, 80);
    EXPECT_FALSE(exact.titled);
    EXPECT_EQ(exact.rows, 25);
    auto small = LayoutFor(10, 40);
    EXPECT_EQ(small.rows, 10);
    EXPECT_EQ(small.columns, 40);
}

TEST(TerminalLayout, TheViewMovesJustEnoughToShowTheCursor) {
    auto layout = LayoutFor(10, 40);
    EXPECT_EQ(FollowCursor({}, layout, 9, 39).line, 0);
    auto below = FollowCursor({}, layout, 10, 45);
    EXPECT_EQ(below.line, 1);
    EXPECT_EQ(below.column, 6);
    auto back = FollowCursor(below, layout, 3, 2);
    EXPECT_EQ(back.line, 1);
    EXPECT_EQ(back.column, 2);
    auto top = FollowCursor(below, layout, 0, 0);
    EXPECT_EQ(top.line, 0);
    EXPECT_EQ(top.column, 0);
    // A view that a resize left past the screen's end is pulled back inside it.
    auto clamped = ClampView({24, 79}, LayoutFor(27, 80));
    EXPECT_EQ(clamped.line, 0);
    EXPECT_EQ(clamped.column, 0);
}

TEST(TerminalKeys, EachKeyMeansWhatTheLineEditingExpects) {
    const struct {
        TerminalInput input;
        KeyKind kind;
        unsigned char byte;
    } cases[] = {
        {{false, '7'}, KeyKind::character, '7'},
        {{false, U'\u00E9'}, KeyKind::character, 0xE9},
        {{false, U'\u20AC'}, KeyKind::character, 0x80},
        {{false, U'\u4E2D'}, KeyKind::dropped, 0},
        {{false, '\r'}, KeyKind::enter, 0},
        {{false, '\n'}, KeyKind::enter, 0},
        {{true, KEY_ENTER}, KeyKind::enter, 0},
        {{false, 127}, KeyKind::backspace, 0},
        {{false, 8}, KeyKind::backspace, 0},
        {{true, KEY_BACKSPACE}, KeyKind::backspace, 0},
        {{false, 3}, KeyKind::breakKey, 0},
        {{false, 27}, KeyKind::dropped, 0},
        {{false, '\t'}, KeyKind::dropped, 0},
        {{false, 26}, KeyKind::dropped, 0},
        {{true, KEY_LEFT}, KeyKind::dropped, 0},
        {{true, KEY_F(1)}, KeyKind::dropped, 0},
    };
    for (const auto& c : cases) {
        auto key = KeyOfTerminalInput(c.input);
        EXPECT_EQ(key.kind, c.kind) << c.input.code;
        EXPECT_EQ(key.byte, c.byte) << c.input.code;
    }
}

TEST(TerminalKeys, TheKeypadTypesDigitsSignsAndEnter) {
    const struct {
        std::string_view sequence;
        KeyKind kind;
        unsigned char byte;
    } cases[] = {
        {"\x1bOp", KeyKind::character, '0'}, {"\x1bOq", KeyKind::character, '1'},
        {"\x1bOu", KeyKind::character, '5'}, {"\x1bOy", KeyKind::character, '9'},
        {"\x1bOk", KeyKind::character, '+'}, {"\x1bOm", KeyKind::character, '-'},
        {"\x1bOn", KeyKind::character, '.'}, {"\x1bOM", KeyKind::enter, 0},
    };
    for (const auto& c : cases) {
        const KeypadSequence* found = nullptr;
        for (const auto& key : KeypadSequences()) {
            if (key.sequence == c.sequence) found = &key;
        }
        ASSERT_NE(found, nullptr) << c.sequence.substr(1);
        auto key = KeyOfTerminalInput({true, KeypadKeyCode(found->typed)});
        EXPECT_EQ(key.kind, c.kind) << c.sequence.substr(1);
        EXPECT_EQ(key.byte, c.byte) << c.sequence.substr(1);
    }
    // The codes stay clear of ncurses' own key codes.
    for (const auto& key : KeypadSequences()) {
        EXPECT_GT(KeypadKeyCode(key.typed), static_cast<std::uint32_t>(KEY_MAX));
    }
}

// ncurses gives the keys of a description codes from KEY_MAX on, one for each extended
// capability: xterm's Ctrl+Left came as 550, which the keypad's codes once shared with '&'.
TEST(TerminalKeys, NoCodeOfADescriptionsKeyTypesAnything) {
    for (std::uint32_t code = KEY_MIN; code < FirstCodeNoDescriptionReaches(); ++code) {
        if (code == KEY_ENTER || code == KEY_BACKSPACE) continue;
        ASSERT_EQ(KeyOfTerminalInput({true, code}).kind, KeyKind::dropped) << code;
    }
    for (const auto& key : KeypadSequences()) {
        EXPECT_GE(KeypadKeyCode(key.typed), FirstCodeNoDescriptionReaches()) << key.typed;
    }
}

// A paste waits whole; behind it, keys typed meanwhile wait as the key buffer keeps them.
TEST(WaitingKeys, APasteWaitsWholeAndTypedKeysBehindItAsTheKeyBufferKeeps) {
    WaitingKeys waiting;
    for (int i = 0; i < 1000; ++i) KeepPasted(waiting, {KeyKind::character, '1'});
    for (std::size_t i = 0; i < kKeyBufferSize + 5; ++i) {
        KeepTypedBehind(waiting, {KeyKind::character, '2'});
    }
    std::string taken;
    for (Key key; TakeWaiting(waiting, key);) taken.push_back(static_cast<char>(key.byte));
    EXPECT_EQ(taken, std::string(1000, '1') + std::string(kKeyBufferSize, '2'));
    // Once it is empty, typed keys are kept again.
    KeepTypedBehind(waiting, {KeyKind::character, '3'});
    Key key;
    ASSERT_TRUE(TakeWaiting(waiting, key));
    EXPECT_EQ(key.byte, '3');
}

TEST(TerminalTitle, ATitleThatDoesNotFitKeepsItsStartAndItsEnd) {
    const std::string title = "(Inactive /home/student/kuliah/senarai/programs/antri/antri)";
    EXPECT_EQ(ShortenedTitle(title, 80), title);
    EXPECT_EQ(ShortenedTitle(title, title.size()), title);
    auto shortened = ShortenedTitle(title, 40);
    EXPECT_EQ(shortened.size(), 40u);
    EXPECT_TRUE(shortened.starts_with("(Inactive ")) << shortened;
    EXPECT_TRUE(shortened.ends_with("/antri/antri)")) << shortened;
    EXPECT_NE(shortened.find("..."), std::string::npos);
    EXPECT_EQ(ShortenedTitle(title, 3), "(In");
    EXPECT_EQ(ShortenedTitle(title, 0), "");
}

// Cutting a title by its characters cuts it in columns: every character of the set takes exactly
// one column on a UTF-8 terminal.
TEST(TerminalTitle, EveryCharacterOfTheSetTakesOneColumn) {
    auto* previous = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = previous != nullptr ? previous : "C";
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int byte = 32; byte < 256; ++byte) {
        if (byte == 127) continue;
        auto shown = TitleLineText(std::string(1, static_cast<char>(byte)), 80);
        ASSERT_EQ(shown.size(), 1u) << byte;
        EXPECT_EQ(wcwidth(shown[0]), 1) << byte;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(TerminalTitle, EachByteOfAnOddPathIsOneCharacterOfTheSet) {
    const struct {
        std::string title;
        std::size_t room;
        std::wstring line;     // what the title line shows
        std::string terminal;  // what the terminal's title becomes
    } cases[] = {
        {"/bin/antri", 80, L"/bin/antri", "/bin/antri"},
        // Bytes that are no UTF-8: each shows as itself in the set.
        {"/\xff\xfe", 80, L"/\u00FF\u00FE", "/\xC3\xBF\xC3\xBE"},
        // A character of three bytes, two columns wide elsewhere, is three characters here.
        {"/\xe4\xb8\xad", 80, L"/\u00E4\u00B8\u00AD", "/\xC3\xA4\xC2\xB8\xC2\xAD"},
        // Control characters never reach the terminal.
        {"/\x1b[2J\x07\x7f", 80, L"/?[2J??", "/?[2J??"},
        {"/\x80\x81", 80, L"/\u20AC\uFFFD", "/\xE2\x82\xAC\xEF\xBF\xBD"},
        // Cut to its room in columns, one per byte.
        {std::string(20, '\xe9'), 10, L"\u00E9\u00E9...\u00E9\u00E9\u00E9\u00E9\u00E9", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleLineText(c.title, c.room), c.line) << c.title;
        if (!c.terminal.empty()) {
            EXPECT_EQ(TerminalTitleText(c.title), c.terminal) << c.title;
        }
    }
}

}  // namespace
}  // namespace console
