#include "terminal_setup.hpp"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "terminal_drawing.hpp"
#include "terminal_keys.hpp"
#include "terminal_modes.hpp"
#include "terminal_settings.hpp"

namespace console {

namespace {

// ncursesw shows cell bytes 128 to 255 through a wide character set; a terminal started with
// the C locale is still taken to be UTF-8, as terminals now are.
void ChooseLocale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Each under a code no key of the description has (checked here, where the description is
// known).
void DefineKeypadKeys() {
    for (const auto& key : KeypadSequences()) {
        auto code = static_cast<int>(KeypadKeyCode(key.typed));
        if (char* taken = keybound(code, 0)) {
            std::free(taken);
            continue;
        }
        define_key(key.sequence, code);
    }
}

}  // namespace

bool TerminalCanBeDriven() {
    if (!OneTerminal(STDIN_FILENO, STDOUT_FILENO)) return false;
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

SCREEN* OpenCurses() {
    ChooseLocale();
    SCREEN* curses = newterm(nullptr, stdout, stdin);
    if (curses != nullptr) set_term(curses);
    return curses;
}

void SetWindowModes() {
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    DefineKeypadKeys();
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    idlok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    typeahead(-1);  // never hold back an update because keys are waiting
    set_escdelay(kEscapeDelayMs);
    curs_set(0);
    if (has_colors()) {
        start_color();
        use_default_colors();
        init_pair(kStopMarkPair, COLOR_WHITE, COLOR_RED);
    }
}

void SetWindowModesAgain() {
    reset_prog_mode();
    SendToTerminal(tigetstr("smcup"));
    keypad(stdscr, TRUE);  // which sends the keypad's application mode again
    SendToTerminal(PasteModeOn());
    clearok(curscr, TRUE);
}

bool HasAlternateScreen() {
    const char* enter = tigetstr("smcup");
    return enter != nullptr && enter != reinterpret_cast<const char*>(-1) && *enter != '\0';
}

}  // namespace console
