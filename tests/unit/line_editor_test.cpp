/*
 * Keys go to EditLine one at a time, and each test checks both the result it returns and the text
 * left in the editor, which carries over from call to call.
 */
#include "line_editor.hpp"

#include <gtest/gtest.h>

namespace console {
namespace {

Key Character(unsigned char c) {
    return {KeyKind::character, c};
}

TEST(LineEditing, StoresPrintableKeysUpToTheLimitAndDropsTheRest) {
    LineEditor editor;
    for (std::size_t i = 0; i < kMaxTypedCharacters; ++i) {
        // An assertion that stops the test, because the checks after the loop only mean something
        // on a line that is exactly full.
        ASSERT_EQ(EditLine(editor, Character('a')), EditResult::stored);
    }
    EXPECT_EQ(EditLine(editor, Character('z')), EditResult::nothing);
    EXPECT_EQ(editor.typed, std::string(kMaxTypedCharacters, 'a'));
    // Taking one back makes room again.
    EXPECT_EQ(EditLine(editor, {KeyKind::backspace}), EditResult::erased);
    EXPECT_EQ(EditLine(editor, Character('z')), EditResult::stored);
    EXPECT_EQ(editor.typed.back(), 'z');
}

TEST(LineEditing, BackspaceTakesBackTheLastCharacterAndDoesNothingOnAnEmptyLine) {
    LineEditor editor;
    EXPECT_EQ(EditLine(editor, {KeyKind::backspace}), EditResult::nothing);
    EditLine(editor, Character('4'));
    EditLine(editor, Character('2'));
    // Only the last character goes: "42" becomes "4".
    EXPECT_EQ(EditLine(editor, {KeyKind::backspace}), EditResult::erased);
    EXPECT_EQ(editor.typed, "4");
}

TEST(LineEditing, HighBytesAreCharactersAndOtherKeysAreDropped) {
    LineEditor editor;
    EXPECT_EQ(EditLine(editor, Character(0xE9)), EditResult::stored);
    EXPECT_EQ(EditLine(editor, Character(127)), EditResult::stored);
    EXPECT_EQ(EditLine(editor, {KeyKind::dropped}), EditResult::nothing);
    // The kind alone does not get a byte stored: a tab marked as a character is still refused,
    // while 127 above is kept.
    EXPECT_EQ(EditLine(editor, Character(9)), EditResult::nothing);
    EXPECT_EQ(editor.typed, "\xE9\x7F");
    EXPECT_EQ(EditLine(editor, {KeyKind::enter}), EditResult::ended);
}

}  // namespace
}  // namespace console
