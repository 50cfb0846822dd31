/*
 * Stands between the front end and ncursesw: defines the curses functions under their own names
 * and passes each call through a pointer found at run time. One macro table yields the pointers,
 * the symbol lookups and the forwarding functions, so the three cannot drift apart. LoadCurses
 * opens the library and fills the shared `curses` record, all or nothing. After that every
 * forwarder goes through Loaded(), which ends the process if loading has not succeeded. newterm is
 * written by hand, because it must also copy a variable that the library sets.
 */
#include "curses_library.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

// Must come before curses.h, which declares cchar_t, setcchar and the other wide-character calls
// of the table only with this set.
#define NCURSES_WIDECHAR 1
#include <curses.h>

// Every function of ncursesw that the front end calls, but newterm, with its parameters and the
// names that pass them on: each becomes a pointer in the table below and a function of the same
// name that calls it.
#define SENARAI_CURSES_FUNCTIONS(X)                                                             \
    X(int, beep, (), ())                                                                        \
    X(int, clearok, (WINDOW * window, bool on), (window, on))                                   \
    X(int, curs_set, (int visibility), (visibility))                                            \
    X(int, define_key, (const char* definition, int code), (definition, code))                  \
    X(void, delscreen, (SCREEN * screen), (screen))                                             \
    X(int, delwin, (WINDOW * window), (window))                                                 \
    X(WINDOW*, derwin, (WINDOW * parent, int lineCount, int columnCount, int line, int column), \
      (parent, lineCount, columnCount, line, column))                                           \
    X(int, endwin, (), ())                                                                      \
    X(int, erase, (), ())                                                                       \
    X(bool, has_colors, (), ())                                                                 \
    X(int, idlok, (WINDOW * window, bool on), (window, on))                                     \
    X(int, init_pair, (NCURSES_PAIRS_T pair, NCURSES_COLOR_T fore, NCURSES_COLOR_T back),       \
      (pair, fore, back))                                                                       \
    X(int, intrflush, (WINDOW * window, bool on), (window, on))                                 \
    X(char*, keybound, (int code, int count), (code, count))                                    \
    X(int, keypad, (WINDOW * window, bool on), (window, on))                                    \
    X(int, leaveok, (WINDOW * window, bool on), (window, on))                                   \
    X(int, meta, (WINDOW * window, bool on), (window, on))                                      \
    X(int, move, (int line, int column), (line, column))                                        \
    X(int, noecho, (), ())                                                                      \
    X(int, nonl, (), ())                                                                        \
    X(int, putp, (const char* text), (text))                                                    \
    X(int, raw, (), ())                                                                         \
    X(int, refresh, (), ())                                                                     \
    X(int, reset_prog_mode, (), ())                                                             \
    X(int, resize_term, (int lineCount, int columnCount), (lineCount, columnCount))             \
    X(int, scrollok, (WINDOW * window, bool on), (window, on))                                  \
    X(int, set_escdelay, (int milliseconds), (milliseconds))                                    \
    X(SCREEN*, set_term, (SCREEN * screen), (screen))                                           \
    X(int, syncok, (WINDOW * window, bool on), (window, on))                                    \
    X(int, setcchar,                                                                            \
      (cchar_t * cell, const wchar_t* text, const attr_t attributes, NCURSES_PAIRS_T pair,      \
       const void* options),                                                                    \
      (cell, text, attributes, pair, options))                                                  \
    X(int, start_color, (), ())                                                                 \
    X(char*, tigetstr, (const char* name), (name))                                              \
    X(int, tputs, (const char* text, int lineCount, int (*put)(int)), (text, lineCount, put))   \
    X(int, typeahead, (int fd), (fd))                                                           \
    X(int, use_default_colors, (), ())                                                          \
    X(int, wadd_wchnstr, (WINDOW * window, const cchar_t* cells, int count),                    \
      (window, cells, count))                                                                   \
    X(int, waddch, (WINDOW * window, const chtype character), (window, character))              \
    X(int, waddnstr, (WINDOW * window, const char* text, int count), (window, text, count))     \
    X(int, waddnwstr, (WINDOW * window, const wchar_t* text, int count), (window, text, count)) \
    X(int, wattrset, (WINDOW * window, int attributes), (window, attributes))                   \
    X(int, wclrtoeol, (WINDOW * window), (window))                                              \
    X(int, wgetch, (WINDOW * window), (window))                                                 \
    X(int, whline, (WINDOW * window, chtype character, int count), (window, character, count))  \
    X(int, wmove, (WINDOW * window, int line, int column), (window, line, column))              \
    X(int, wscrl, (WINDOW * window, int lineCount), (window, lineCount))                        \
    X(int, wsetscrreg, (WINDOW * window, int top, int bottom), (window, top, bottom))           \
    X(void, wtimeout, (WINDOW * window, int delay), (window, delay))                            \
    X(int, wvline, (WINDOW * window, chtype character, int count), (window, character, count))

namespace console {

namespace {

// What was found in the library, each function under its own name.
struct CursesCalls {
// An entry such as wmove becomes `int(*wmove)(WINDOW * window, int line, int column) = nullptr;`.
// The parameters arrive with their own parentheses, so none are added here.
#define SENARAI_CURSES_POINTER(result, name, parameters, arguments) \
    result(*name) parameters = nullptr;
    SENARAI_CURSES_FUNCTIONS(SENARAI_CURSES_POINTER)
#undef SENARAI_CURSES_POINTER
    decltype(&::newterm) newterm = nullptr;
    // These point at the library's own variables instead of holding copies, so a value that
    // ncursesw changes later, such as the size after resize_term, is seen at the next read.
    int* lineCount = nullptr;
    int* columnCount = nullptr;
    // The variable is itself a pointer, hence two levels: the library may set it to another window
    // while this address stays the same.
    WINDOW** standardScreen = nullptr;
    WINDOW** currentScreen = nullptr;
    // acs_map is an array, so the address found is already that of its first element and needs no
    // further dereference.
    chtype* lineCharacters = nullptr;
    cchar_t** wideLineCharacters = nullptr;
    // Set only once every pointer above has been found, so this one flag vouches for all of them.
    bool loaded = false;
};

CursesCalls curses;

// The front end calls nothing of ncursesw unless LoadCurses said true: a call without it is a
// fault of this program, said and ended here rather than through a null pointer.
const CursesCalls& Loaded() {
    if (!curses.loaded) [[unlikely]] {
        std::fputs("senarai: ncursesw called before it was loaded\n", stderr);
        std::abort();
    }
    return curses;
}

// `Found` is deduced from the field passed in, so the untyped address takes exactly the type the
// field declares. `why` is written only on failure.
template <typename Found>
bool Find(void* library, const char* name, Found& found, std::string& why) {
    found = reinterpret_cast<Found>(dlsym(library, name));
    if (found != nullptr) return true;
    // For a missing wscrl this reads "libncursesw.so.6 has no wscrl".
    why = std::string(kCursesLibrary) + " has no " + name;
    return false;
}

// Stops at the first name missing, which leaves the earlier fields filled: the caller has to clear
// them. The variables are sought under their plain names, so a library that offers them only as
// functions is turned down.
bool FindEverything(void* library, std::string& why) {
// `#name` makes the symbol's text from the same token that names the field, so a pointer cannot be
// filled from another function's symbol.
#define SENARAI_CURSES_FIND(result, name, parameters, arguments) \
    if (!Find(library, #name, curses.name, why)) return false;
    SENARAI_CURSES_FUNCTIONS(SENARAI_CURSES_FIND)
#undef SENARAI_CURSES_FIND
    return Find(library, "newterm", curses.newterm, why) &&
           Find(library, "LINES", curses.lineCount, why) &&
           Find(library, "COLS", curses.columnCount, why) &&
           Find(library, "stdscr", curses.standardScreen, why) &&
           Find(library, "curscr", curses.currentScreen, why) &&
           Find(library, "acs_map", curses.lineCharacters, why) &&
           Find(library, "_nc_wacs", curses.wideLineCharacters, why);
}

}  // namespace

bool LoadCurses(std::string& why) {
    static bool tried = false;
    // Kept between calls, so that each later call reports the same reason as the first.
    static std::string failure;
    if (!tried) {
        // Set before the attempt, so a failure is final: later calls neither open the library
        // again nor repeat the lookups.
        tried = true;
        // Local: nothing else of the process sees the library's names, and every call goes
        // through the functions below.
        void* library = dlopen(kCursesLibrary, RTLD_NOW | RTLD_LOCAL);
        // With RTLD_NOW, a symbol that cannot be resolved also shows here as a null handle, not
        // later in the middle of a call.
        if (library == nullptr) {
            const char* error = dlerror();
            // dlerror may give null, which a std::string must not be assigned; the library's name
            // stands in. The assignment copies the text, which a later dl call may overwrite.
            failure = error != nullptr ? error : kCursesLibrary;
        } else if (FindEverything(library, failure)) {
            // The handle is not closed from here on: the pointers in `curses` are good only while
            // the library stays mapped.
            curses.loaded = true;
        } else {
            // Drops the pointers already found before the library is unmapped, as they would
            // dangle after dlclose.
            curses = {};
            dlclose(library);
        }
    }
    // Overwritten on every call: empty after success, whatever the caller had in it.
    why = failure;
    return curses.loaded;
}

}  // namespace console

using console::curses;
using console::Loaded;

// The functions of ncursesw that the front end calls, each calling the library's own.
extern "C" {

// For wmove this gives a body of `return Loaded().wmove(window, line, column);`. The same form
// serves the void entries, since C++ lets a void function return a void expression.
#define SENARAI_CURSES_DEFINE(result, name, parameters, arguments) \
    result name parameters {                                       \
        return Loaded().name arguments;                            \
    }
// With C linkage these define the very functions curses.h declares, so a table entry whose types
// differ from the header's does not compile.
SENARAI_CURSES_FUNCTIONS(SENARAI_CURSES_DEFINE)
#undef SENARAI_CURSES_DEFINE

// The variables, as NCURSES_REENTRANT reads them.
int _nc_LINES() {
    // Read afresh at each use, so callers should not expect two reads around a resize to agree.
    return *Loaded().lineCount;
}
int _nc_COLS() {
    return *Loaded().columnCount;
}
WINDOW* _nc_stdscr() {
    return *Loaded().standardScreen;
}
WINDOW* _nc_curscr() {
    return *Loaded().currentScreen;
}
chtype* _nc_acs_map() {
    // Returned without a dereference, unlike the variables above: callers index the library's own
    // array.
    return Loaded().lineCharacters;
}

// The wide line characters are a variable of the header's in every build, which the library
// sets when it opens its first screen: copied from it then.
cchar_t* _nc_wacs = nullptr;

SCREEN* newterm(const char* type, FILE* out, FILE* in) {
    // Loaded() has checked the record here, which is why the next line may use `curses` directly.
    auto* screen = Loaded().newterm(type, out, in);
    // Done after the call, since the library's pointer may still be null before it. If it is null
    // even now, the earlier value of `_nc_wacs` stays. Only the pointer is copied; the characters
    // remain the library's.
    if (*curses.wideLineCharacters != nullptr) _nc_wacs = *curses.wideLineCharacters;
    // A null screen, ncurses' sign of failure, is handed on as it is for the caller to test.
    return screen;
}

}  // extern "C"
