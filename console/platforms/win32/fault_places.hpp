// The place of a fault in the program's own code, on Windows: the stack walked with the unwind
// tables that every 64-bit function has, and read against the executable's DWARF debug
// information, which MinGW's -g writes into the .exe.
#pragma once

namespace console {

// Names the executable whose debug information is read, and how far its code was moved from
// where the file puts it; once, as faults are arranged.
void ReadDebugInformationOfThisExecutable();

}  // namespace console
