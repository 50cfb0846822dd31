/*
 * Finds the place to report for a fault, from its saved registers or from the current stack.
 * ReadDebugInformationOfThisExecutable has to run first: it keeps the executable's path and passes
 * on how far the image was moved from its preferred base. FaultPlace then gathers code addresses
 * and leaves their lookup to PlaceOfFrames; while the path is empty it gives an empty place.
 */
#include "fault_places.hpp"

#include <windows.h>

#include <cstdint>

#include "debug_places.hpp"
#include "platform.hpp"

namespace console {

namespace {

char executablePath[MAX_PATH + 1] = {};

// The address the executable's file asks to be loaded at: its debug information counts from it.
std::uintptr_t PreferredImageBase(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    IMAGE_DOS_HEADER dos{};
    IMAGE_NT_HEADERS64 headers{};
    DWORD read = 0;
    bool ok = ReadFile(file, &dos, sizeof dos, &read, nullptr) && read == sizeof dos &&
              dos.e_magic == IMAGE_DOS_SIGNATURE &&
              SetFilePointer(file, dos.e_lfanew, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
              ReadFile(file, &headers, sizeof headers, &read, nullptr) && read == sizeof headers &&
              headers.Signature == IMAGE_NT_SIGNATURE &&
              headers.OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC;
    CloseHandle(file);
    return ok ? static_cast<std::uintptr_t>(headers.OptionalHeader.ImageBase) : 0;
}

// The frames from a thread's registers outwards, each unwound with its function's table entry;
// a function without one (a leaf) has its return address on top of the stack.
void WalkFrom(CONTEXT context, StackFrames& frames) {
    // The first address is the interrupted instruction itself; the later ones are return
    // addresses, which lie just after their calls.
    frames.firstExact = true;
    while (context.Rip != 0 && frames.count < StackFrames::kMost) {
        frames.code[frames.count++] = static_cast<std::uintptr_t>(context.Rip);
        DWORD64 imageBase = 0;
        auto* function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (function == nullptr) {
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            context.Rsp += 8;
            continue;
        }
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        // Turns `context` into the caller's registers, so that the next round records the caller;
        // a Rip of zero ends the walk.
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context,
                         &handlerData, &establisher, nullptr);
    }
}

}  // namespace

void ReadDebugInformationOfThisExecutable() {
    auto length = GetModuleFileNameA(nullptr, executablePath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    auto loaded = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
    auto preferred = PreferredImageBase(executablePath);
    if (preferred == 0) return;
    // Added to a running address, the difference gives the file's: preferred 0x140000000, loaded
    // 0x7FF600000000, code at 0x7FF600001234 becomes 0x140001234.
    ReadDebugInformationOf(executablePath, static_cast<std::intptr_t>(preferred - loaded));
}

ReportPlace FaultPlace(const void* context, bool functionStart) {
    if (executablePath[0] == '\0') return {};
    StackFrames frames;
    if (context != nullptr) {
        WalkFrom(*static_cast<const CONTEXT*>(context), frames);
    } else {
        void* returns[StackFrames::kMost] = {};
        // Without registers the calling thread's own stack is taken, return addresses throughout,
        // so firstExact is not set here.
        frames.count = RtlCaptureStackBackTrace(0, StackFrames::kMost, returns, nullptr);
        for (std::size_t index = 0; index < frames.count; ++index)
            frames.code[index] = reinterpret_cast<std::uintptr_t>(returns[index]);
    }
    return PlaceOfFrames(frames, functionStart);
}

}  // namespace console
