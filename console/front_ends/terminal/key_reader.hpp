// What the terminal sends, as the front end takes it: ncursesw decodes the keys of the terminal's
// description; the reader takes over where it stops, so that no escape sequence it does not know
// is typed as text. A sequence for a key that the description does not name, a mouse or focus
// report left on by something else, and Alt with a character are read whole and dropped; the
// markers of a bracketed paste say which keys were pasted; an answer to a status request is
// told apart.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <optional>

#include "terminal_keys.hpp"

namespace console {

// One key as ncurses decoded it: a character (status OK) or a key code (KEY_CODE_YES).
struct Input {
    int status = ERR;
    wint_t code = 0;
};

enum class Arrival : unsigned char {
    nothing,       // no input came in the time waited
    typed,         // a key typed
    pasted,        // a key of a paste
    dropped,       // a sequence that is no key, or a marker of a paste
    statusAnswer,  // the terminal's answer to a status request
};

class KeyReader {
  public:
    // Waits up to `waitMs` for the next input, and puts a key that came into `input`.
    Arrival Next(int waitMs, Input& input);

  private:
    bool Take(int waitMs, Input& input);
    Arrival AfterEscape();
    Arrival AfterMouseKey();
    Arrival ReadOn(EscapeSequence sequence, Input next);
    Arrival Key() const { return pasting_ ? Arrival::pasted : Arrival::typed; }

    std::optional<Input> held_;         // read past the end of a sequence: the next input
    bool pasting_ = false;              // between the markers of a bracketed paste
    bool afterCarriageReturn_ = false;  // a pasted LF right behind a CR ends the same line
};

}  // namespace console
