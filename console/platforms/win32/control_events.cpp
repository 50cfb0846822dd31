#include "control_events.hpp"

#include <atomic>

#include "front_end.hpp"
#include "program_stops.hpp"

namespace console {

namespace {

constexpr DWORD kBreakBoundMs = 2000;
constexpr DWORD kCloseBoundMs = 3000;

std::atomic<int> breaks{0};
std::atomic<bool> windowClosed{false};
ControlBound controlBound = ControlBound::breakEnds;

HANDLE TheEvent() {
    static HANDLE happened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return happened;
}

// The handler's thread waits out the bound; when the program has not ended by then, it ends it.
[[noreturn]] void EndAfter(DWORD milliseconds) {
    Sleep(milliseconds);
    TerminateProcess(GetCurrentProcess(), kInterruptedExitCode);
    ExitThread(0);
}

BOOL WINAPI NoteControlEvent(DWORD event) {
    bool isBreak = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    if (isBreak) {
        breaks.fetch_add(1);
    } else {
        windowClosed.store(true);
    }
    SetEvent(TheEvent());
    // A program that computes without calling the console is stopped where it stands, from here.
    StopTheProgramWhereItStands();
    if (isBreak && controlBound == ControlBound::breakEnds) EndAfter(kBreakBoundMs);
    // Windows ends the process once the handler of a close returns, whatever the program does.
    if (!isBreak) EndAfter(kCloseBoundMs);
    return TRUE;
}

}  // namespace

void TakeOverControlEvents(ControlBound bound) {
    controlBound = bound;
    TheEvent();
    SetConsoleCtrlHandler(NoteControlEvent, TRUE);
}

bool BreakCame() {
    return breaks.load(std::memory_order_relaxed) > 0;
}

int BreaksSoFar() {
    return breaks.load(std::memory_order_relaxed);
}

bool WindowClosed() {
    return windowClosed.load(std::memory_order_relaxed);
}

HANDLE ControlEventHappened() {
    return TheEvent();
}

}  // namespace console
