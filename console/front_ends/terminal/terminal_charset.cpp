/*
 * Fits characters to what the locale can encode. CellShowing tries the character itself, then a
 * line-drawing cell, then a question mark; Showable and InTheLocale, which yield plain text, go
 * straight to the question mark. In a UTF-8 locale characters pass unchanged.
 */
#include "terminal_charset.hpp"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>

namespace console {

namespace {

bool LocaleIsUtf8() {
    // Asked once and kept for the run, so the locale must be set before the first call.
    static const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    return utf8;
}

bool LocaleHas(wchar_t character) {
    if (LocaleIsUtf8()) return true;
    char bytes[MB_LEN_MAX];
    // A fresh state for each test, so that one failed conversion cannot affect the next.
    std::mbstate_t state{};
    return std::wcrtomb(bytes, character, &state) != static_cast<std::size_t>(-1);
}

// The line-drawing character that stands for a line character, dashed ones as whole lines.
const cchar_t* LineDrawing(wchar_t character) {
    switch (character) {
        case L'\u2500':
        case L'\u254C':
            return WACS_HLINE;
        case L'\u2502':
        case L'\u254E':
        case L'\u250A':
            return WACS_VLINE;
        case L'\u250C':
            return WACS_ULCORNER;
        case L'\u2510':
            return WACS_URCORNER;
        case L'\u2514':
            return WACS_LLCORNER;
        case L'\u2518':
            return WACS_LRCORNER;
        case L'\u251C':
            return WACS_LTEE;
        case L'\u2524':
            return WACS_RTEE;
        case L'\u252C':
            return WACS_TTEE;
        case L'\u2534':
            return WACS_BTEE;
        case L'\u253C':
            return WACS_PLUS;
        case L'\u25BC':
            return WACS_DARROW;
        case L'\u25B2':
            return WACS_UARROW;
        case L'\u25C4':
            return WACS_LARROW;
        case L'\u25BA':
            return WACS_RARROW;
        case L'\u2265':
            return WACS_GEQUAL;
        case L'\u2264':
            return WACS_LEQUAL;
        default:
            return nullptr;
    }
}

// The code point of a UTF-8 character at the start of `text`, which is taken off it.
char32_t TakeUtf8(std::string_view& text) {
    auto lead = static_cast<unsigned char>(text.front());
    // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For E2 94
    // 80, more is 2 and the mask 0x0F, which leaves 2; the next bytes add 0x14 and 0, making
    // 0x2500. The text must not be empty here.
    int more = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t character = more == 0 ? lead : lead & (0x3Fu >> more);
    text.remove_prefix(1);
    // Text cut off inside a character ends the loop early, with the bits gathered so far.
    for (; more > 0 && !text.empty(); --more) {
        character = (character << 6) | (static_cast<unsigned char>(text.front()) & 0x3Fu);
        text.remove_prefix(1);
    }
    return character;
}

}  // namespace

cchar_t CellShowing(wchar_t character) {
    cchar_t cell{};
    if (!LocaleHas(character)) {
        // Copied from ncurses' own table, which is filled only once ncurses has started.
        if (const cchar_t* line = LineDrawing(character)) return *line;
        character = L'?';
    }
    wchar_t text[2] = {character, L'\0'};
    setcchar(&cell, text, A_NORMAL, 0, nullptr);
    return cell;
}

std::wstring Showable(std::wstring text) {
    for (auto& character : text) {
        if (!LocaleHas(character)) character = L'?';
    }
    return text;
}

std::string InTheLocale(std::string_view utf8) {
    if (LocaleIsUtf8()) return std::string(utf8);
    std::string text;
    // Carried from one character to the next, as an encoding with shift states needs.
    std::mbstate_t state{};
    while (!utf8.empty()) {
        char bytes[MB_LEN_MAX];
        auto character = static_cast<wchar_t>(TakeUtf8(utf8));
        auto count = std::wcrtomb(bytes, character, &state);
        if (count == static_cast<std::size_t>(-1)) {
            text.push_back('?');
            // After a failed conversion the state is unspecified, so the next character starts
            // from the initial one.
            state = {};
        } else {
            text.append(bytes, count);
        }
    }
    return text;
}

}  // namespace console
