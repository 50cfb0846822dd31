#include "terminal_modes.hpp"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>

#include "terminal_title.hpp"

// tputs; its macros, one for each capability's name, reach no code above.
#include <term.h>

namespace console {

namespace {

const char* StringOr(const char* capability, const char* otherwise) {
    const char* text = tigetstr(capability);
    bool named = text != nullptr && text != reinterpret_cast<const char*>(-1) && *text != '\0';
    return named ? text : otherwise;
}

std::string padded;  // a capability's string, as tputs gives it

int KeepByte(int byte) {
    padded.push_back(static_cast<char>(byte));
    return byte;
}

}  // namespace

const char* PasteModeOn() {
    return StringOr("BE", "\x1b[?2004h");
}

const char* PasteModeOff() {
    return StringOr("BD", "\x1b[?2004l");
}

void SendToTerminal(const char* capability) {
    if (capability == nullptr || capability == reinterpret_cast<const char*>(-1)) return;
    padded.clear();
    tputs(capability, 1, KeepByte);
    WriteToTerminal(padded);
}

}  // namespace console
