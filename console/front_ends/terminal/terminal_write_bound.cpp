#include "terminal_write_bound.hpp"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "terminal_settings.hpp"

namespace console {

namespace {

volatile sig_atomic_t endAsked = 0;
volatile sig_atomic_t writes = 0;  // how many marked writes are under way
volatile sig_atomic_t boundArmed = 0;
volatile sig_atomic_t terminalStuck = 0;
int nowhereFd = -1;                // /dev/null
bool errorsOnTheTerminal = false;  // standard error is the terminal of standard output
timer_t writeBound{};
bool writeBoundMade = false;

// Safe inside a signal handler.
void ArmWriteBound() {
    if (!writeBoundMade) return;
    itimerspec once{};
    once.it_value.tv_sec = 1;
    timer_settime(writeBound, 0, &once, nullptr);
    boundArmed = 1;
}

// Safe inside a signal handler.
void SendTheRestNowhere() {
    dup2(nowhereFd, STDOUT_FILENO);
    if (errorsOnTheTerminal) dup2(nowhereFd, STDERR_FILENO);
    terminalStuck = 1;
}

void WriteBoundPassed(int) {
    int errorBefore = errno;  // the retried write's, which ncurses looks at
    if (writes > 0) SendTheRestNowhere();
    errno = errorBefore;
}

}  // namespace

void MakeWriteBound() {
    nowhereFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    errorsOnTheTerminal = OneTerminal(STDOUT_FILENO, STDERR_FILENO);
    struct sigaction action {};
    action.sa_handler = WriteBoundPassed;
    sigemptyset(&action.sa_mask);
    sigaction(SIGRTMIN, &action, nullptr);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    writeBoundMade = nowhereFd >= 0 && timer_create(CLOCK_MONOTONIC, &event, &writeBound) == 0;
}

void AskForTheEnd() {
    endAsked = 1;
    if (writes > 0) ArmWriteBound();
}

bool EndAsked() {
    return endAsked != 0;
}

bool TerminalStuck() {
    return terminalStuck != 0;
}

void TreatTerminalAsStuck() {
    if (nowhereFd >= 0) SendTheRestNowhere();
}

// The count goes up before the look at endAsked, and AskForTheEnd sets endAsked before it looks
// at the count: a signal in between arms the bound from one side or the other.
TerminalWrite::TerminalWrite() {
    writes = writes + 1;
    if (endAsked && writes == 1) ArmWriteBound();
}

TerminalWrite::~TerminalWrite() {
    writes = writes - 1;
    if (writes > 0 || !boundArmed) return;
    boundArmed = 0;
    itimerspec off{};
    timer_settime(writeBound, 0, &off, nullptr);
}

}  // namespace console
