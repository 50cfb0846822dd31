/*
 * Sends raw escape sequences for the title, with TerminalTitle carrying the state from call to
 * call. TitleForThisTerminal decides `taken`, without which saving and showing do nothing; saving
 * sets `saved`, without which restoring sends nothing. Saving has to come before the first
 * ShowTitle, or the terminal would save the program's title instead of its own.
 */
#include "terminal_title.hpp"

#include <unistd.h>

#include <cstdlib>

#include "terminal_charset.hpp"
#include "terminal_give_back.hpp"
#include "terminal_write_bound.hpp"
#include "window_layout.hpp"

namespace console {

namespace {

// Terminals known to take OSC 2 for their title and CSI 22/23 t to save and restore it.
bool TerminalTakesTitles() {
    const char* name = std::getenv("TERM");
    std::string_view term = name != nullptr ? name : "";
    for (std::string_view family : {"xterm", "tmux", "screen", "rxvt", "alacritty", "kitty", "foot",
                                    "vte", "gnome", "konsole", "st-"}) {
        // A prefix is enough: "xterm-256color" counts as "xterm".
        if (term.starts_with(family)) return true;
    }
    return false;
}

}  // namespace

void WriteToTerminal(std::string_view bytes) {
    TerminalWrite bounded;
    // One write may take only part of the bytes, so the loop sends the remainder.
    while (!bytes.empty()) {
        auto count = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (count <= 0) return;  // a terminal that is gone takes nothing more
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

TerminalTitle TitleForThisTerminal() {
    return {TerminalTakesTitles(), false, {}};
}

void SaveTerminalsTitle(TerminalTitle& title) {
    if (!title.taken) return;
    WriteToTerminal("\x1b[22;0t");
    title.saved = true;
    NoteTitleSaved(true);
}

void ShowTitle(TerminalTitle& title, std::string_view text) {
    if (!title.taken || text == title.set) return;
    // Kept as given, before the conversion to the locale, so that the next call compares like with
    // like.
    title.set = text;
    WriteToTerminal("\x1b]2;" + InTheLocale(TerminalTitleText(text)) + "\x07");
}

void RestoreTerminalsTitle(TerminalTitle& title) {
    if (title.saved) WriteToTerminal("\x1b[23;0t");
    NoteTitleSaved(false);
}

}  // namespace console
