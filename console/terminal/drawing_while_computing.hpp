// Output that a program follows with a long computation, with no console operation for seconds,
// is drawn all the same. The front end draws only once a frame while output runs and puts the
// other presentations off; when a put-off presentation finds no presentation behind it for a
// whole frame, a thread of the front end's own takes the console while the program is outside it
// (work_beside.hpp) and draws what was put off.
//
// The program's side is a count and a look at a flag for each presentation put off, and a wake-up
// of the thread at most once a frame; the thread sleeps while the program waits for a key and
// until the program first puts a presentation off, and it is started only then. It takes no
// signal but the write bound's, and that one only while it draws, so that every signal reaches
// the program's thread as before.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace console {

class DrawingWhileComputing {
  public:
    // `draw` draws what was put off; it is called on the thread, with the console taken, and
    // calls Drawn.
    explicit DrawingWhileComputing(std::function<void()> draw) : draw_(std::move(draw)) {}
    ~DrawingWhileComputing() { Stop(); }
    DrawingWhileComputing(const DrawingWhileComputing&) = delete;
    DrawingWhileComputing& operator=(const DrawingWhileComputing&) = delete;

    // A presentation was put off: unless one before it is still undrawn, the thread looks again
    // a frame from now.
    void PutOff() {
        presentations_.store(presentations_.load(std::memory_order_relaxed) + 1,
                             std::memory_order_relaxed);
        if (armed_.load(std::memory_order_relaxed) == 0) Arm();
    }

    // Everything put off is drawn now; called by whoever holds the console.
    void Drawn() { armed_.store(0, std::memory_order_relaxed); }

    // Ends the thread for good: before the terminal is given back.
    void Stop();

  private:
    void Arm();
    void Start();
    void Run();
    // Sleeps one frame; false when Stop came meanwhile.
    bool SleepOneFrame();

    std::function<void()> draw_;
    std::atomic<std::uint32_t> presentations_{0};  // put off so far; only the program counts
    std::atomic<int> armed_{0};                    // 1 while a put-off presentation may be undrawn
    std::atomic<bool> stopping_{false};
    bool unavailable_ = false;  // no thread can work beside the program
    std::mutex sleeping_;
    std::condition_variable wakeUp_;
    std::thread thread_;
};

}  // namespace console
