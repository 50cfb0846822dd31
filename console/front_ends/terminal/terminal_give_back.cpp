#define NCURSES_WIDECHAR 1

#include "terminal_give_back.hpp"

#include <curses.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "fault_reports.hpp"
#include "kept_errors.hpp"
#include "sanitizer_reports.hpp"
#include "terminal_modes.hpp"
#include "terminal_settings.hpp"
#include "terminal_write_bound.hpp"

namespace console {

namespace {

volatile sig_atomic_t cursesActive = 0;
volatile sig_atomic_t titleSaved = 0;
constexpr std::string_view kRestoreTitle = "\x1b[23;0t";  // as terminal_title.cpp sends it

// What leaves the window's modes (attributes, cursor, keypad, alternate screen, bracketed paste),
// for a fault's handler; written through a descriptor of its own that never blocks.
std::array<char, 256> leaveSequence{};
std::size_t leaveLength = 0;
int leaveFd = -1;

void AddToLeaveSequence(std::string_view bytes) {
    if (bytes.size() > leaveSequence.size() - leaveLength) return;
    std::copy(bytes.begin(), bytes.end(), leaveSequence.begin() + leaveLength);
    leaveLength += bytes.size();
}

void PrepareLeaveSequence() {
    for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        const char* text = tigetstr(capability);
        if (text == nullptr || text == reinterpret_cast<const char*>(-1)) continue;
        AddToLeaveSequence(text);
    }
    AddToLeaveSequence(PasteModeOff());
    const char* terminal = ttyname(STDOUT_FILENO);
    if (terminal != nullptr) leaveFd = open(terminal, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// With nothing but calls that are safe in a signal handler. What the program wrote to standard
// error meanwhile follows, once the settings are back.
void LeaveWindowAtOnce() {
    if (!cursesActive) return;
    LeaveWindowModes();
    cursesActive = 0;
    GiveTerminalSettingsBack();
    WriteKeptStandardError();
    WriteKeptSanitizerReports();
}

// A child of fork() leaves the terminal to its parent, which holds it.
void LeaveTerminalToParent() {
    cursesActive = 0;
}

}  // namespace

void HoldTerminal() {
    cursesActive = 1;
}

void PrepareGiveBackAtOnce() {
    pthread_atfork(nullptr, nullptr, LeaveTerminalToParent);
    PrepareLeaveSequence();
    SetTerminalGiveBackAtOnce(LeaveWindowAtOnce);
    KeepStandardErrorWhileTheWindowIsUp();
    KeepSanitizerReports(LeaveWindowAtOnce);
}

void LeaveWindowModes() {
    if (cursesActive && leaveFd >= 0) (void)!write(leaveFd, leaveSequence.data(), leaveLength);
}

void NoteTitleSaved(bool saved) {
    titleSaved = saved ? 1 : 0;
}

void LeaveWindowForAStop() {
    LeaveWindowModes();
    if (cursesActive && titleSaved && leaveFd >= 0) {
        (void)!write(leaveFd, kRestoreTitle.data(), kRestoreTitle.size());
    }
}

void GiveTerminalBack() {
    if (!cursesActive) return;
    cursesActive = 0;
    {
        TerminalWrite bounded;
        endwin();
        SendToTerminal(PasteModeOff());
    }
    // At once: a stuck terminal would never drain the output in front of the change.
    GiveTerminalSettingsBack();
}

}  // namespace console
