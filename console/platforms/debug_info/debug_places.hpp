// The place in the program's own code that a stack's frames stand at, read from the executable's
// debug information (DWARF, through GCC's libbacktrace), on every native platform: the file, the
// line and the function of the innermost frame whose code is the program's own, passing over the
// library's code and the compiler's headers inlined into the program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fault_report_text.hpp"

namespace console {

// The frames of a stack, innermost first: the first at the instruction that faulted when
// `firstExact`, every other one at a return address.
struct StackFrames {
    static constexpr std::size_t kMost = 48;
    std::uintptr_t code[kMost] = {};
    std::size_t count = 0;
    bool firstExact = false;
};

// The executable whose debug information is read (null: the running one, where the platform
// finds it itself), and what to add to an address of the running code to find it there (the
// difference between where the code was loaded and where the file puts it; 0 where the reader
// knows that itself). Set once, before the first fault.
void ReadDebugInformationOf(const char* executable, std::intptr_t addressBias);

// The place of `frames`; not known when no frame of the program's own code has debug
// information. `functionStart`: the line where that frame's function begins (for a stack
// overflow). The first call reads the executable's debug information, with no heap storage
// where the platform can map memory instead.
ReportPlace PlaceOfFrames(const StackFrames& frames, bool functionStart);

}  // namespace console
