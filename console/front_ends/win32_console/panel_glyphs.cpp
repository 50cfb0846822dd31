#include "panel_glyphs.hpp"

namespace console {

namespace {

wchar_t InConsoleFont(wchar_t character) {
    switch (character) {
        case L'\u254c':  // ╌ the top and bottom of a box given back
            return L'-';
        case L'\u254e':  // ╎ its sides
        case L'\u250a':  // ┊ where boxes are left out
            return L':';
        case L'\u2265':  // ≥
            return L'>';
        case L'\u2264':  // ≤
            return L'<';
        default:
            return character;
    }
}

bool IsBoundSign(wchar_t character) {
    return character == L'\u2265' || character == L'\u2264';
}

}  // namespace

std::wstring InConsoleFontGlyphs(std::wstring_view row) {
    std::wstring shown;
    shown.reserve(row.size());
    for (std::size_t at = 0; at < row.size(); ++at) {
        shown += InConsoleFont(row[at]);
        // A bound's sign takes the blank after it for its second character.
        if (IsBoundSign(row[at]) && at + 1 < row.size() && row[at + 1] == L' ') {
            shown += L'=';
            ++at;
        }
    }
    return shown;
}

}  // namespace console
