// Output that a program follows with a long computation, with no console operation for seconds,
// is drawn all the same, within a frame. The front end draws only once a frame while output runs
// and puts the other presentations off; when a put-off presentation finds no presentation behind
// it for half a frame, a thread of the front end's own takes the console while the program is
// outside it (work_beside.hpp) and draws what was put off.
//
// The thread looks twice a frame while presentations are put off, and parks after a second with
// none; the program wakes it with a system call only then, so that its own side is a count and
// two flags for each presentation put off. The thread starts with the first presentation put off.
// A device may ask for steps of its own around the thread (DrawingThreadSteps): the terminal's
// takes no signal but the write bound's, and that one only while it draws, so that every signal
// reaches the program's thread as before.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace console {

// Two looks a frame (16 ms): a presentation put off and followed by none for half a frame is
// drawn before a whole frame has passed since it.
inline constexpr auto kDrawingLook = std::chrono::milliseconds(8);

// A second of looks that find nothing put off parks the thread.
inline constexpr int kIdleLooksBeforeParking = 125;

// What the thread keeps from one look to the next.
struct DrawingLooks {
    std::uint32_t seen = 0;  // the presentations put off, as the last look counted them
    int idleLooks = 0;       // looks in a row that found nothing put off
};

enum class LookOutcome { wait, draw, park };

// One look, given the presentations put off so far and whether one may be undrawn: it draws only
// when no presentation came since the last look, so that a program that keeps presenting keeps
// its own pacing; it parks once enough looks in a row found nothing put off.
LookOutcome Look(DrawingLooks& looks, std::uint32_t presentations, bool undrawn);

// What a device does around its drawing thread, beyond the thread's own work; all may be null.
struct DrawingThreadSteps {
    void (*beforeStart)() = nullptr;  // on the program's thread, before the thread is made
    void (*afterStart)() = nullptr;   // on it, once the thread is made
    void (*onThread)() = nullptr;     // the thread's first step
    void (*beforeDrawing)() = nullptr;
    void (*afterDrawing)() = nullptr;
    void (*stopped)() = nullptr;  // once the thread has ended
};

class DrawingWhileComputing {
  public:
    // `draw` draws what was put off; it is called on the thread, with the console taken, and
    // calls Drawn.
    explicit DrawingWhileComputing(std::function<void()> draw, DrawingThreadSteps steps = {})
        : draw_(std::move(draw)), steps_(steps) {}
    ~DrawingWhileComputing() { Stop(); }
    DrawingWhileComputing(const DrawingWhileComputing&) = delete;
    DrawingWhileComputing& operator=(const DrawingWhileComputing&) = delete;

    // A presentation was put off.
    void PutOff() {
        presentations_.store(presentations_.load(std::memory_order_relaxed) + 1,
                             std::memory_order_relaxed);
        undrawn_.store(true, std::memory_order_relaxed);
        if (parked_.load(std::memory_order_relaxed)) [[unlikely]]
            Wake();
    }

    // Everything put off is drawn now; called by whoever holds the console.
    void Drawn() { undrawn_.store(false, std::memory_order_relaxed); }

    // Ends the thread for good: before the terminal is given back.
    void Stop();

  private:
    void Wake();
    void Start();
    void Run();
    // Waits for the next look, or while parked until woken; false once Stop came.
    bool WaitForNextLook();
    void DrawIfOutside();

    std::function<void()> draw_;
    DrawingThreadSteps steps_;
    std::atomic<std::uint32_t> presentations_{0};  // put off so far; only the program counts
    std::atomic<bool> undrawn_{false};             // a put-off presentation may be undrawn
    std::atomic<bool> parked_{true};  // the thread waits to be woken (or is not started yet)
    bool stopping_ = false;           // under looking_
    bool unavailable_ = false;        // no thread can work beside the program
    std::mutex looking_;
    std::condition_variable wakeUp_;
    std::thread thread_;
};

}  // namespace console
