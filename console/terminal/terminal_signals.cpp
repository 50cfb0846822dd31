/*
 * A handler notes ending signals in flags, and the functions below let ordinary code poll them
 * later, outside the handler. SIGINT stays apart from the closing signals, as an interrupt that is
 * taken once.
 */
#include "terminal_signals.hpp"

#include <signal.h>

#include "signals.hpp"
#include "terminal_write_bound.hpp"

namespace console {

namespace {
volatile sig_atomic_t hungUp = 0;
volatile sig_atomic_t terminated = 0;
volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t endingSignal = 0;  // any other signal that ends the process by default
}  // namespace

void NoteEndingSignal(int number) {
    AskForTheEnd();
    if (number == SIGHUP) {
        hungUp = 1;
    } else if (number == SIGTERM) {
        terminated = 1;
    } else if (number == SIGINT) {
        interrupted = 1;
    } else if (endingSignal == 0) {
        // The first such signal is kept: number 3 followed by 6 leaves 3.
        endingSignal = number;
    }
}

void TakeOverEndingSignals() {
    for (int own : {SIGHUP, SIGTERM, SIGINT}) SetSignalHandler(own, NoteEndingSignal);
    SetHandlerWhereDefault(EndingSignals(), NoteEndingSignal);
}

bool ClosingSignalCame() {
    return hungUp || terminated || endingSignal;
}

bool TakeInterrupt() {
    if (!interrupted) return false;
    // Several SIGINTs before this call count as one interrupt.
    interrupted = 0;
    return true;
}

int SignalToEndAs() {
    return endingSignal;
}

}  // namespace console
