// The characters the terminal shows, in the locale ncursesw was opened in: a UTF-8 locale shows
// every one; any other (ISO-8859-1, say) its own characters, the line characters through the
// line-drawing set that the terminal's description names (acsc), and '?' for the rest, so that a
// terminal of such a locale never gets bytes it would show as something else.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>
#include <string_view>

namespace console {

// The plain cell that shows `character`.
cchar_t CellShowing(wchar_t character);

// `text` with each character the locale lacks as '?'.
std::wstring Showable(std::wstring text);

// UTF-8 text in the locale's bytes, for what goes to the terminal beside ncurses.
std::string InTheLocale(std::string_view utf8);

}  // namespace console
