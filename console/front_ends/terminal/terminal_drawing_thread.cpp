#include "terminal_drawing_thread.hpp"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

#include "console_entry.hpp"
#include "terminal_write_bound.hpp"

namespace console {

namespace {

// The thread's id, for the program's nudge while it waits for a drawing that a stuck terminal
// holds up: the write bound's signal breaks the thread's write off, as it would the program's.
std::atomic<pid_t> drawingThread{0};
sigset_t maskBeforeStart;

void NudgeDrawingThread() {
    pid_t thread = drawingThread.load(std::memory_order_relaxed);
    if (thread != 0 && TerminalStuck()) syscall(SYS_tgkill, getpid(), thread, SIGRTMIN);
}

// Every signal masked while the thread is made, so that it inherits the mask.
void MaskEverySignal() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &maskBeforeStart);
}

void UnmaskAgain() {
    pthread_sigmask(SIG_SETMASK, &maskBeforeStart, nullptr);
    theConsoleEntry.nudgeBeside = NudgeDrawingThread;
}

void NoteThread() {
    drawingThread.store(static_cast<pid_t>(syscall(SYS_gettid)));
}

void LetWriteBoundReach(int how) {
    sigset_t bound;
    sigemptyset(&bound);
    sigaddset(&bound, SIGRTMIN);
    pthread_sigmask(how, &bound, nullptr);
}

void BeforeDrawing() {
    LetWriteBoundReach(SIG_UNBLOCK);
}

void AfterDrawing() {
    LetWriteBoundReach(SIG_BLOCK);
}

void Stopped() {
    theConsoleEntry.nudgeBeside = nullptr;
    drawingThread.store(0);
}

}  // namespace

DrawingThreadSteps TerminalDrawingThreadSteps() {
    return {MaskEverySignal, UnmaskAgain, NoteThread, BeforeDrawing, AfterDrawing, Stopped};
}

}  // namespace console
