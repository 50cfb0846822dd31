#include "drawing_while_computing.hpp"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

#include "console_entry.hpp"
#include "terminal_write_bound.hpp"
#include "work_beside.hpp"

namespace console {

namespace {

constexpr auto kFrame = std::chrono::milliseconds(16);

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

void DrawingWhileComputing::Arm() {
    if (!thread_.joinable()) Start();
    if (unavailable_) return;
    armed_.store(1, std::memory_order_release);
    armed_.notify_one();
}

void DrawingWhileComputing::Start() {
    if (unavailable_ || !PrepareWorkBeside()) {
        unavailable_ = true;
        return;
    }
    AllSignalsMasked masked;
    thread_ = std::thread([this] { Run(); });
    theConsoleEntry.nudgeBeside = NudgeDrawingThread;
}

void DrawingWhileComputing::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(sleeping_);
        stopping_.store(true);
    }
    wakeUp_.notify_one();
    armed_.store(1);
    armed_.notify_one();
    thread_.join();
    theConsoleEntry.nudgeBeside = nullptr;
    drawingThread.store(0);
}

bool DrawingWhileComputing::SleepOneFrame() {
    std::unique_lock lock(sleeping_);
    return !wakeUp_.wait_for(lock, kFrame, [this] { return stopping_.load(); });
}

void DrawingWhileComputing::Run() {
    drawingThread.store(static_cast<pid_t>(syscall(SYS_gettid)));
    for (;;) {
        armed_.wait(0, std::memory_order_acquire);
        if (stopping_.load()) return;
        auto seen = presentations_.load(std::memory_order_relaxed);
        if (!SleepOneFrame()) return;
        // Drawn meanwhile, or output still runs and the program draws by its own pacing.
        if (armed_.load(std::memory_order_relaxed) == 0) continue;
        if (presentations_.load(std::memory_order_relaxed) != seen) continue;
        // Inside the console, the program presents again soon: a frame later.
        if (!TakeConsoleBeside()) continue;
        if (armed_.load(std::memory_order_relaxed) != 0) {
            WriteBoundReaches bound;
            draw_();
        }
        GiveConsoleBack();
    }
}

}  // namespace console
