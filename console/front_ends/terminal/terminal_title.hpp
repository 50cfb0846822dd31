// The terminal's own title: the window's title while the program runs, and the title the terminal
// had before given back at the end. Written straight to the terminal, beside what ncurses sends,
// and only after ncurses has flushed: OSC 2 (set the title), CSI 22;0 t and CSI 23;0 t (save and
// restore the one the terminal had).
#pragma once

#include <string>
#include <string_view>

namespace console {

struct TerminalTitle {
    bool taken = false;  // the terminal is known to take these sequences
    bool saved = false;  // its own title was saved, to be given back
    std::string set;     // the title last sent, in the console's characters
};

// A title for a terminal of the kind that TERM names.
TerminalTitle TitleForThisTerminal();

// Saves the terminal's own title, once the window is shown.
void SaveTerminalsTitle(TerminalTitle& title);

// Sends `text` (in the console's characters) when it is not the title already shown.
void ShowTitle(TerminalTitle& title, std::string_view text);

// Gives the terminal its own title back.
void RestoreTerminalsTitle(TerminalTitle& title);

// Bytes of the front end's own to the terminal, with the write bound.
void WriteToTerminal(std::string_view bytes);

}  // namespace console
