#include "drawing_while_computing.hpp"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

#include "console_entry.hpp"
#include "terminal_write_bound.hpp"
#include "work_beside.hpp"

namespace console {

namespace {

// A parked thread still looks now and then, should a wake-up have crossed its parking.
constexpr auto kParkedLook = std::chrono::seconds(1);

// The thread's id, for the program's nudge while it waits for a drawing that a stuck terminal
// holds up: the write bound's signal breaks the thread's write off, as it would the program's.
std::atomic<pid_t> drawingThread{0};

void NudgeDrawingThread() {
    pid_t thread = drawingThread.load(std::memory_order_relaxed);
    if (thread != 0 && TerminalStuck()) syscall(SYS_tgkill, getpid(), thread, SIGRTMIN);
}

// Masks every signal in the calling thread for as long as it lives, so that a thread started
// meanwhile inherits the mask.
class AllSignalsMasked {
  public:
    AllSignalsMasked() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before_);
    }
    ~AllSignalsMasked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    AllSignalsMasked(const AllSignalsMasked&) = delete;
    AllSignalsMasked& operator=(const AllSignalsMasked&) = delete;

  private:
    sigset_t before_;
};

// Lets the write bound's signal reach the thread for as long as it lives.
class WriteBoundReaches {
  public:
    WriteBoundReaches() {
        sigemptyset(&bound_);
        sigaddset(&bound_, SIGRTMIN);
        pthread_sigmask(SIG_UNBLOCK, &bound_, nullptr);
    }
    ~WriteBoundReaches() { pthread_sigmask(SIG_BLOCK, &bound_, nullptr); }
    WriteBoundReaches(const WriteBoundReaches&) = delete;
    WriteBoundReaches& operator=(const WriteBoundReaches&) = delete;

  private:
    sigset_t bound_;
};

}  // namespace

LookOutcome Look(DrawingLooks& looks, std::uint32_t presentations, bool undrawn) {
    bool quiet = presentations == looks.seen;
    looks.seen = presentations;
    if (undrawn || !quiet) {
        looks.idleLooks = 0;
        // A drawing that finds the program inside the console leaves it undrawn: the next quiet
        // look draws again.
        return undrawn && quiet ? LookOutcome::draw : LookOutcome::wait;
    }
    if (++looks.idleLooks < kIdleLooksBeforeParking) return LookOutcome::wait;
    looks.idleLooks = 0;
    return LookOutcome::park;
}

void DrawingWhileComputing::Wake() {
    if (!thread_.joinable()) Start();
    {
        std::lock_guard lock(looking_);
        parked_.store(unavailable_, std::memory_order_relaxed);
    }
    wakeUp_.notify_one();
}

void DrawingWhileComputing::Start() {
    if (unavailable_ || !PrepareWorkBeside()) {
        unavailable_ = true;
        return;
    }
    AllSignalsMasked masked;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had (a limit on the process's memory, or on its threads): what the
        // program writes before a long computation shows at its next console operation.
        unavailable_ = true;
        return;
    }
    theConsoleEntry.nudgeBeside = NudgeDrawingThread;
}

void DrawingWhileComputing::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(looking_);
        stopping_ = true;
    }
    wakeUp_.notify_one();
    thread_.join();
    theConsoleEntry.nudgeBeside = nullptr;
    drawingThread.store(0);
}

bool DrawingWhileComputing::WaitForNextLook() {
    std::unique_lock lock(looking_);
    if (parked_.load(std::memory_order_relaxed)) {
        wakeUp_.wait_for(lock, kParkedLook,
                         [this] { return stopping_ || !parked_.load(std::memory_order_relaxed); });
    } else {
        wakeUp_.wait_for(lock, kDrawingLook, [this] { return stopping_; });
    }
    return !stopping_;
}

// Inside the console, the program presents again soon: the next look tries again.
void DrawingWhileComputing::DrawIfOutside() {
    if (!TakeConsoleBeside()) return;
    if (undrawn_.load(std::memory_order_relaxed)) {
        WriteBoundReaches bound;
        draw_();
    }
    GiveConsoleBack();
}

void DrawingWhileComputing::Run() {
    drawingThread.store(static_cast<pid_t>(syscall(SYS_gettid)));
    DrawingLooks looks{.seen = presentations_.load(std::memory_order_relaxed)};
    while (WaitForNextLook()) {
        switch (Look(looks, presentations_.load(std::memory_order_relaxed),
                     undrawn_.load(std::memory_order_relaxed))) {
            case LookOutcome::draw:
                DrawIfOutside();
                break;
            case LookOutcome::park: {
                std::lock_guard lock(looking_);
                parked_.store(true, std::memory_order_relaxed);
                break;
            }
            case LookOutcome::wait:
                break;
        }
    }
}

}  // namespace console
