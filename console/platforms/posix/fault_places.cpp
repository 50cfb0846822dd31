// The place of a fault in the program's own code: the stack's frames from the faulting
// instruction outwards, walked through the signal's frame by the unwinder (whose tables every
// GCC-built frame has), and read against the executable's debug information.
#include <dlfcn.h>
#include <unwind.h>

#include "debug_places.hpp"
#include "machine_context.hpp"
#include "platform.hpp"

namespace console {

namespace {

// The program's own code is in the executable, whose base this library shares: a frame of a
// shared library (the C library's) is never the program's place, whatever its debug information.
const void* ObjectOf(std::uintptr_t code) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(code), &info) == 0) return nullptr;
    return info.dli_fbase;
}

struct FrameWalk {
    StackFrames frames;
    const void* executable = nullptr;
    std::uintptr_t faulting = 0;  // 0: take every frame, from the walk's own caller
    bool reached = false;
};

// Takes the executable's frames from the faulting instruction on: the signal's frame gives it
// exactly, every frame behind it a return address.
_Unwind_Reason_Code TakeFrame(_Unwind_Context* context, void* argument) {
    auto& walk = *static_cast<FrameWalk*>(argument);
    int beforeInstruction = 0;
    auto code = static_cast<std::uintptr_t>(_Unwind_GetIPInfo(context, &beforeInstruction));
    if (code == 0) return _URC_END_OF_STACK;
    bool faulting = walk.faulting != 0 && beforeInstruction != 0 && code == walk.faulting;
    if (!walk.reached) {
        walk.reached = walk.faulting == 0 || faulting;
        if (!walk.reached) return _URC_NO_REASON;
    }
    if (ObjectOf(code) != walk.executable) return _URC_NO_REASON;
    if (walk.frames.count == 0) walk.frames.firstExact = faulting;
    walk.frames.code[walk.frames.count++] = code;
    return walk.frames.count == StackFrames::kMost ? _URC_END_OF_STACK : _URC_NO_REASON;
}

}  // namespace

ReportPlace FaultPlace(const void* context, bool functionStart) {
    FrameWalk walk;
    walk.executable = ObjectOf(reinterpret_cast<std::uintptr_t>(&FaultPlace));
    if (context != nullptr) walk.faulting = ProgramCounter(context);
    _Unwind_Backtrace(TakeFrame, &walk);
    if (walk.frames.count == 0) return {};
    return PlaceOfFrames(walk.frames, functionStart);
}

}  // namespace console
