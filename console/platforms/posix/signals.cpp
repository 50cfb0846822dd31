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

void SetHandlerWhereDefault(const std::vector<int>& numbers, SignalHandler handler) {
    for (int number : numbers) {
        if (HasDefaultAction(number)) SetSignalHandler(number, handler);
    }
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
