#include "terminal_setup.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "input_decoder.hpp"
#include "terminal_drawing.hpp"
#include "terminal_keys.hpp"
#include "terminal_modes.hpp"
#include "terminal_settings.hpp"

namespace console {

namespace {

// ncursesw shows cell bytes 128 to 255 through the locale's character set, and reads the keys in
// it. A terminal started with the C locale is still taken to be UTF-8, as terminals now are; any
// other locale (ISO-8859-1, say) is the terminal's own, and kept.
void ChooseLocale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// ncurses 6.4 writes to the terminal after every cursor move of a drawing until it has once come
// back from endwin(): 130,000 writes of 10 bytes in a long typed run, where one write a drawing
// does. It goes through endwin() and refresh() once here, before anything is drawn, on a
// pseudo-terminal of the same size put in place of the terminal, so that the terminal sees none
// of it: it neither leaves the alternate screen nor goes back to the shell's modes for a moment.
// Without a pseudo-terminal to be had, ncurses writes as it would.
void BufferEveryDrawing() {
    refresh();  // what newterm has to send, and the cleared screen, go to the terminal first
    int standInSide = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (standInSide < 0) return;
    int standIn = grantpt(standInSide) == 0 && unlockpt(standInSide) == 0
                      ? open(ptsname(standInSide), O_RDWR | O_NOCTTY | O_CLOEXEC)
                      : -1;
    int terminal = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    winsize size{};
    if (standIn >= 0 && terminal >= 0 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        ioctl(standIn, TIOCSWINSZ, &size) == 0 && dup2(standIn, STDOUT_FILENO) >= 0) {
        endwin();
        refresh();
        dup2(terminal, STDOUT_FILENO);
        // What went to the stand-in is not on the terminal: the next drawing starts afresh.
        clearok(curscr, TRUE);
    }
    for (int fd : {terminal, standIn, standInSide}) {
        if (fd >= 0) close(fd);
    }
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

// Behind what ncurses has yet to send (meta's own capability among it), so through ncurses.
void MetaOff() {
    const char* off = tigetstr("rmm");
    if (off != nullptr && off != reinterpret_cast<const char*>(-1)) putp(off);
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
    if (curses == nullptr) return nullptr;
    set_term(curses);
    BufferEveryDrawing();
    return curses;
}

void SetWindowModes() {
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    DefineKeypadKeys();
    // Every byte as it comes, for UTF-8; but meta's own capability (xterm's smm) makes Alt set the
    // eighth bit, which a UTF-8 terminal then sends as a character: Alt+5 typed µ. Its opposite
    // makes Alt send ESC and the key, which is dropped.
    meta(stdscr, TRUE);
    MetaOff();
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
    keypad(stdscr, TRUE);             // which sends the keypad's application mode again
    SendToTerminal(tigetstr("rmm"));  // a shell's line editing may have turned meta on
    SendToTerminal(PasteModeOn());
    clearok(curscr, TRUE);
}

void TakeTerminalSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return;
    if (size.ws_row != LINES || size.ws_col != COLS) resize_term(size.ws_row, size.ws_col);
}

bool HasAlternateScreen() {
    const char* enter = tigetstr("smcup");
    return enter != nullptr && enter != reinterpret_cast<const char*>(-1) && *enter != '\0';
}

}  // namespace console
