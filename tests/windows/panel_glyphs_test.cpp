#include "panel_glyphs.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "side_panel_rows.hpp"
#include "side_picture.hpp"

namespace {

using console::InConsoleFontGlyphs;

TEST(PanelGlyphs, TheDashedLinesAndBoundsBecomeCharactersOfEveryFont) {
    const std::pair<std::wstring, std::wstring> rows[] = {
        {L" \u250c\u254c\u254c\u254c\u2510", L" \u250c---\u2510"},
        {L" \u254e     12 \u254e  \u25c4 dilepas", L" :     12 :  \u25c4 dilepas"},
        {L"   \u250a \u2265 3 lagi", L"   : >=3 lagi"},
        {L"  panjang : \u2264 7", L"  panjang : <=7"},
        {L"\u2502 cut at \u2265\u2502", L"\u2502 cut at >\u2502"},  // no blank after the sign
        {L" \u250c\u2500\u25bc\u2500\u2510", L" \u250c\u2500\u25bc\u2500\u2510"},
    };
    for (const auto& [row, shown] : rows) EXPECT_EQ(InConsoleFontGlyphs(row), shown);
}

// The characters that code page `codePage` shows, the graphic ones at 0x01–0x1F included, as the
// raster font draws them.
std::set<wchar_t> CodePageCharacters(UINT codePage) {
    char bytes[256];
    for (int byte = 0; byte < 256; ++byte) bytes[byte] = static_cast<char>(byte);
    wchar_t characters[256];
    int count = MultiByteToWideChar(codePage, MB_USEGLYPHCHARS, bytes, 256, characters, 256);
    return {characters, characters + count};
}

// A panel with every form the picture has: a box given back, boxes left out before and after
// with a bound, and a figure that is a bound.
console::ChainPicture EveryForm() {
    console::ChainPicture picture;
    picture.title = "Senarai";
    picture.hiddenCaption = "lagi";
    picture.chains.push_back({"theList",
                              2,
                              {{"25", "disisipkan", console::BoxMark::added}},
                              4,
                              console::Bound::atLeast,
                              "nil"});
    picture.loose.push_back({"7", "dilepas", console::BoxMark::gone});
    picture.figures.push_back({"panjang", 9, console::Bound::atMost});
    return picture;
}

TEST(PanelGlyphs, EveryCharacterOfThePanelIsInCodePages437And850) {
    auto cp437 = CodePageCharacters(437);
    auto cp850 = CodePageCharacters(850);
    ASSERT_EQ(cp437.count(L'\u25c4'), 1u) << "no glyph characters from MB_USEGLYPHCHARS";
    bool rawLacksSome = false;
    for (const auto& row : console::SidePanelRows(EveryForm(), 25)) {
        for (wchar_t character : row)
            rawLacksSome = rawLacksSome || !cp437.count(character) || !cp850.count(character);
        auto shown = InConsoleFontGlyphs(row);
        EXPECT_EQ(shown.size(), row.size());
        for (wchar_t character : shown) {
            EXPECT_TRUE(cp437.count(character) && cp850.count(character))
                << "U+" << std::hex << static_cast<unsigned>(character) << " in "
                << std::string(shown.begin(), shown.end());
        }
    }
    EXPECT_TRUE(rawLacksSome) << "the fixture no longer has a character the fonts lack";
}

}  // namespace
