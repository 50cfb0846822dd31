#include "debug_places.hpp"

#include <backtrace.h>

#include <string_view>

namespace console {

namespace {

const char* executableFile = nullptr;
std::intptr_t bias = 0;
backtrace_state* state = nullptr;
bool stateMade = false;

// A reader that cannot read says nothing: the place is then not known.
void IgnoreError(void*, const char*, int) {}

backtrace_state* State() {
    if (!stateMade) {
        stateMade = true;
        state = backtrace_create_state(executableFile, 0, IgnoreError, nullptr);
    }
    return state;
}

struct Search {
    ReportPlace place;
    bool found = false;
};

// Called for the frames at one address, the innermost inlined one first: takes the first that is
// the program's own.
int TakeOwnFrame(void* data, std::uintptr_t, const char* file, int line, const char* function) {
    auto& search = *static_cast<Search*>(data);
    if (line <= 0 || !IsProgramsOwnFile(file)) return 0;
    std::string_view path(file);
    if (auto slash = path.find_last_of("/\\"); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    CopyCut(search.place.file, path);
    search.place.line = static_cast<unsigned>(line);
    ReadableFunctionName(function, search.place.function);
    search.found = true;
    return 1;
}

void TakeStart(void* data, std::uintptr_t, const char*, std::uintptr_t start, std::uintptr_t) {
    *static_cast<std::uintptr_t*>(data) = start;
}

// The place at one address, or not known.
ReportPlace PlaceAt(std::uintptr_t code) {
    Search search;
    backtrace_pcinfo(State(), code, TakeOwnFrame, IgnoreError, &search);
    return search.found ? search.place : ReportPlace{};
}

}  // namespace

void ReadDebugInformationOf(const char* executable, std::intptr_t addressBias) {
    executableFile = executable;
    bias = addressBias;
}

ReportPlace PlaceOfFrames(const StackFrames& frames, bool functionStart) {
    if (State() == nullptr) return {};
    for (std::size_t index = 0; index < frames.count; ++index) {
        // A return address stands behind its call: the call's own line is a byte before it.
        bool exact = index == 0 && frames.firstExact;
        auto code =
            static_cast<std::uintptr_t>(static_cast<std::intptr_t>(frames.code[index]) + bias) -
            (exact ? 0 : 1);
        auto place = PlaceAt(code);
        if (!place.Known()) continue;
        if (!functionStart) return place;
        std::uintptr_t start = 0;
        backtrace_syminfo(State(), code, TakeStart, IgnoreError, &start);
        if (start == 0) return place;
        auto opening = PlaceAt(start);
        return opening.Known() ? opening : place;
    }
    return {};
}

}  // namespace console
