/*
 * Signals are taken in two steps: a handler raises a flag, and ordinary code looks at it later.
 * The closing flags stay up once raised, while the look that reports an interrupt or a continue
 * lowers that flag again.
 */
#include "terminal_signals.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "program_stops.hpp"
#include "signals.hpp"
#include "terminal_give_back.hpp"
#include "terminal_settings.hpp"
#include "terminal_write_bound.hpp"

namespace console {

namespace {
volatile sig_atomic_t hungUp = 0;
volatile sig_atomic_t terminated = 0;
volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t endingSignal = 0;  // any other signal that ends the process by default
volatile sig_atomic_t continued = 0;

void NoteContinued() {
    continued = 1;
}
}  // namespace

void NoteEndingSignal(int number) {
    // The code this handler breaks into may be about to read errno, so it is put back on the way
    // out.
    int errorBefore = errno;
    AskForTheEnd();
    if (number == SIGHUP) {
        hungUp = 1;
    } else if (number == SIGTERM) {
        terminated = 1;
    } else if (number == SIGINT) {
        interrupted = 1;
    } else {
        // The flag does not tell which signal came, so the number is handed on separately.
        endingSignal = 1;
        EndAsSignalAtTheEnd(number);
    }
    // A program that computes without calling the console is stopped where it stands.
    AskToStopTheProgram(StopReason::endingSignal);
    errno = errorBefore;
}

void TakeOverEndingSignals() {
    for (int own : {SIGHUP, SIGTERM, SIGINT}) SetSignalHandler(own, NoteEndingSignal);
    SetHandlerWhereDefault(EndingSignals(), NoteEndingSignal);
}

// SIGINT is left out: it reaches the front end through TakeInterrupt and closes nothing here.
bool ClosingSignalCame() {
    return hungUp || terminated || endingSignal;
}

bool TakeInterrupt() {
    if (!interrupted) return false;
    // Several SIGINTs between two looks count as one.
    interrupted = 0;
    return true;
}

void TakeOverStops() {
    SaveOwnSettings(STDOUT_FILENO);
    GiveTerminalBackForStops({LeaveWindowForAStop, NoteContinued});
}

bool TakeContinued() {
    if (!continued) return false;
    continued = 0;
    return true;
}

}  // namespace console
