#include "drawing_while_computing.hpp"

#include <chrono>
#include <system_error>

#include "work_beside.hpp"

namespace console {

namespace {

// A parked thread still looks now and then, should a wake-up have crossed its parking.
constexpr auto kParkedLook = std::chrono::seconds(1);

void Step(void (*step)()) {
    if (step != nullptr) step();
}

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
    Step(steps_.beforeStart);
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had (a limit on the process's memory, or on its threads): what the
        // program writes before a long computation shows at its next console operation.
        unavailable_ = true;
    }
    Step(steps_.afterStart);
}

void DrawingWhileComputing::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(looking_);
        stopping_ = true;
    }
    wakeUp_.notify_one();
    thread_.join();
    Step(steps_.stopped);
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
        Step(steps_.beforeDrawing);
        draw_();
        Step(steps_.afterDrawing);
    }
    LeaveConsoleBeside();
}

void DrawingWhileComputing::Run() {
    Step(steps_.onThread);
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
