/*
 * Checks how a console key press, given as a virtual key, the character it typed and the modifier
 * state, is turned into line input or a window command. The first two tests send presses through
 * KeyOfConsoleKey and compare the kind of key, and for characters the byte too. The last one asks
 * the yes-or-no questions that pick out the window's own keys. The tests build each press by hand,
 * so they need no console and can run in any order.
 */
#include "console_keys.hpp"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using console::ConsoleKeyPress;
using console::KeyKind;
using console::KeyOfConsoleKey;

TEST(ConsoleKeys, EachKeyMeansWhatTheLineEditingExpects) {
    struct Case {
        ConsoleKeyPress press;
        KeyKind kind;
        // Compared only when kind is character; the 0 in the other rows is a filler.
        unsigned char byte;
    };
    // Alt drops a press only when no Ctrl is held with it. Right Alt with left Ctrl still types
    // the euro as 0x80, and left Alt with right Ctrl types '@', because layouts report AltGr as
    // such a pair.
    const Case cases[] = {
        {{'7', L'7'}, KeyKind::character, '7'},
        {{VK_OEM_MINUS, L'-'}, KeyKind::character, '-'},
        {{'E', L'\u00e9'}, KeyKind::character, 0xE9},
        {{'E', L'\u20ac'}, KeyKind::character, 0x80},  // AltGr+E on many layouts: the euro
        {{'C', 3}, KeyKind::breakKey, 0},              // Ctrl+C, with processed input off
        {{VK_CANCEL, 0}, KeyKind::breakKey, 0},        // Ctrl+Break
        {{VK_RETURN, L'\r'}, KeyKind::enter, 0},
        {{VK_BACK, 8}, KeyKind::backspace, 0},
        {{VK_ESCAPE, 27}, KeyKind::dropped, 0},
        {{VK_TAB, L'\t'}, KeyKind::dropped, 0},
        {{VK_F2, 0}, KeyKind::dropped, 0},
        {{VK_LEFT, 0}, KeyKind::dropped, 0},
        {{VK_SHIFT, 0}, KeyKind::dropped, 0},
        {{'A', L'\u4e2d'}, KeyKind::dropped, 0},  // a character the set lacks
        {{'A', L'\xd83d'}, KeyKind::dropped, 0},  // half of a character beyond UTF-16's first plane
        // Alt chords type nothing, as on a terminal; AltGr and the other modifiers type on.
        {{'A', L'a', LEFT_ALT_PRESSED}, KeyKind::dropped, 0},
        {{'A', L'a', RIGHT_ALT_PRESSED | NUMLOCK_ON}, KeyKind::dropped, 0},
        {{'1', L'1', LEFT_ALT_PRESSED | SHIFT_PRESSED}, KeyKind::dropped, 0},
        {{VK_NUMPAD2, 0, LEFT_ALT_PRESSED | NUMLOCK_ON}, KeyKind::dropped, 0},  // Alt+keypad code
        {{VK_RETURN, L'\r', LEFT_ALT_PRESSED}, KeyKind::dropped, 0},
        {{'C', 3, LEFT_ALT_PRESSED}, KeyKind::dropped, 0},
        {{'E', L'\u20ac', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED}, KeyKind::character, 0x80},
        {{'Q', L'@', LEFT_ALT_PRESSED | RIGHT_CTRL_PRESSED}, KeyKind::character, '@'},
        {{'A', L'A', SHIFT_PRESSED | CAPSLOCK_ON}, KeyKind::character, 'A'},
        {{VK_NUMPAD2, L'2', NUMLOCK_ON}, KeyKind::character, '2'},
    };
    for (const auto& c : cases) {
        auto key = KeyOfConsoleKey(c.press);
        // A failed row doesn't stop the loop. The message gives the virtual key as a number, so
        // all rows for 'A' print 65 and must be told apart by their kinds.
        EXPECT_EQ(key.kind, c.kind) << c.press.virtualKey;
        if (c.kind == KeyKind::character) {
            EXPECT_EQ(key.byte, c.byte) << c.press.virtualKey;
        }
    }
}

// The keypad's keys type what the main keys type, even when the layout gives no character.
TEST(ConsoleKeys, TheKeypadTypesDigitsAndSigns) {
    const std::pair<WORD, char> keypad[] = {{VK_NUMPAD0, '0'},  {VK_NUMPAD5, '5'},
                                            {VK_NUMPAD9, '9'},  {VK_ADD, '+'},
                                            {VK_SUBTRACT, '-'}, {VK_DECIMAL, '.'}};
    // Each key is tried with its character and with none: VK_ADD must give '+' for both L'+' and
    // L'\0'. No Alt is held here; with it, a keypad key is dropped, as the table above has it.
    for (auto [virtualKey, typed] : keypad) {
        for (wchar_t character : {static_cast<wchar_t>(typed), L'\0'}) {
            auto key = KeyOfConsoleKey({virtualKey, character});
            EXPECT_EQ(key.kind, KeyKind::character) << virtualKey;
            EXPECT_EQ(key.byte, static_cast<unsigned char>(typed)) << virtualKey;
        }
    }
}

TEST(ConsoleKeys, TheWindowsOwnKeys) {
    EXPECT_TRUE(console::IsSidePanelKey({VK_F2, 0}));
    EXPECT_FALSE(console::IsSidePanelKey({VK_F3, 0}));
    EXPECT_TRUE(console::IsCloseKey({VK_ESCAPE, 27}));
    EXPECT_FALSE(console::IsCloseKey({VK_RETURN, L'\r'}));
    // Ctrl+L arrives as character 12, L being the twelfth letter. A plain 'l' has the same virtual
    // key, so the character has to decide.
    EXPECT_TRUE(console::IsRepaintKey({'L', 12}));
    EXPECT_FALSE(console::IsRepaintKey({'L', L'l'}));
    for (ConsoleKeyPress press :
         {ConsoleKeyPress{VK_RETURN, L'\r'}, ConsoleKeyPress{VK_SPACE, L' '},
          ConsoleKeyPress{VK_ESCAPE, 27}}) {
        EXPECT_TRUE(console::AnswersReport(press)) << press.virtualKey;
    }
    EXPECT_FALSE(console::AnswersReport({'X', L'x'}));
    // With Alt held, the window's own keys mean nothing either.
    EXPECT_FALSE(console::IsSidePanelKey({VK_F2, 0, LEFT_ALT_PRESSED}));
    EXPECT_FALSE(console::IsCloseKey({VK_ESCAPE, 27, LEFT_ALT_PRESSED}));
    EXPECT_FALSE(console::AnswersReport({VK_SPACE, L' ', RIGHT_ALT_PRESSED}));
    // Shift, unlike Alt, leaves the key its meaning.
    EXPECT_TRUE(console::IsSidePanelKey({VK_F2, 0, SHIFT_PRESSED}));
}

}  // namespace
