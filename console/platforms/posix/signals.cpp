#include "signals.hpp"

#include <signal.h>
#include <unistd.h>

namespace console {

// Both never destroyed: handlers are set from them at ends that come after the exit handlers.
const std::vector<int>& EndingSignals() {
    static const auto& signals = *[] {
        auto* list = new std::vector<int>{SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1,
                                          SIGUSR2,   SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ,
                                          SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSTKFLT};
        for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) list->push_back(number);
        return list;
    }();
    return signals;
}

const std::vector<int>& FaultSignals() {
    static const auto& signals =
        *new std::vector<int>{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
    return signals;
}

bool HasDefaultAction(int number) {
    struct sigaction current {};
    return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

void SetSignalHandler(int number, SignalHandler handler) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(number, &action, nullptr);
}

// One call a signal, not a look and then a change: each start takes over some 45 signals, and the
// calls were a part of it to be measured. The handler goes in, and the action it replaced comes
// back where that was not the default; the signals stay blocked meanwhile, so that none comes to
// a handler not meant for it, and one that came to an ignored signal is dropped as it would be.
sigset_t SetHandlerWhereDefault(const std::vector<int>& numbers, SignalHandler handler) {
    sigset_t all;
    sigemptyset(&all);
    for (int number : numbers) sigaddset(&all, number);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &all, &before);
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigset_t set;
    sigemptyset(&set);
    for (int number : numbers) {
        struct sigaction replaced {};
        if (sigaction(number, &action, &replaced) != 0) continue;
        if (replaced.sa_handler == SIG_DFL) {
            sigaddset(&set, number);
        } else {
            sigaction(number, &replaced, nullptr);
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return set;
}

namespace {
volatile sig_atomic_t signalToEndAs = 0;
}  // namespace

void EndAsSignalAtTheEnd(int number) {
    if (signalToEndAs == 0) signalToEndAs = number;
}

int SignalToEndAs() {
    return signalToEndAs;
}

void EndAsSignal(int number) {
    signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
    _exit(128 + number);  // not reached: the signal's default action ends the process
}

}  // namespace console
