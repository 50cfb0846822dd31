#include "input_arrivals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "program_stops.hpp"
#include "terminal_signals.hpp"

namespace console {

namespace {

volatile sig_atomic_t inputArrived = 0;
bool arrivalSignalEnds = false;  // a SIGIO that a process sends still ends the program
int arrivalFd = -1;

void NoteArrival(int number, siginfo_t* info, void*) {
    if (info->si_code <= 0) {  // sent by a process (kill, sigqueue), not by the kernel
        if (arrivalSignalEnds) NoteEndingSignal(number);
        return;
    }
    inputArrived = 1;
    // Keys typed while the program computes are taken as an output operation would take them,
    // a break key among them.
    AskToStopTheProgram(StopReason::keysTyped);
}

}  // namespace

bool PrepareArrivalWatch() {
    const char* terminal = ttyname(STDIN_FILENO);
    if (terminal == nullptr) return false;
    arrivalFd = open(terminal, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (arrivalFd < 0) return false;
    if (fcntl(arrivalFd, F_SETOWN, getpid()) != 0) {
        close(arrivalFd);
        arrivalFd = -1;
        return false;
    }
    struct sigaction action {};
    action.sa_sigaction = NoteArrival;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    struct sigaction before {};
    sigaction(SIGIO, &action, &before);
    // A SIGIO sent by a process ends the program where the ending signals were taken over so.
    arrivalSignalEnds = before.sa_handler == NoteEndingSignal;
    return true;
}

bool WatchArrivals(bool on) {
    if (fcntl(arrivalFd, F_SETFL, O_NONBLOCK | (on ? O_ASYNC : 0)) != 0) return false;
    inputArrived = 1;
    return true;
}

bool TakeArrival() {
    if (!inputArrived) return false;
    inputArrived = 0;
    return true;
}

}  // namespace console
