// The console's state, one per run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "front_end.hpp"
#include "key_buffer.hpp"
#include "screen.hpp"

namespace console {

// The last completed input line: the typed characters, then CR and LF.
struct InputLine {
    std::string text;
    std::size_t position = 0;  // the next character a read takes; text.size() when used up
};

struct ConsoleState {
    Screen screen;
    std::string title;  // the executable's path, at most 79 characters
    InputLine input;    // the line that reads take their characters from
    KeyBuffer keyBuffer;
    std::uint16_t pendingError = 0;
    std::uint16_t exitCode = 0;
    bool shown = false;  // the window has been shown by a write, read or clear
    // StartConsole arranged for the run to end when the process exits, and no end has begun.
    bool endOwedAtExit = false;
    // The process's exit ends the run (ArrangeRunEndAtExit, platform.hpp): StopProgram exits.
    bool endsThroughExit = false;
    std::unique_ptr<FrontEnd> frontEnd;
    // Output that went through the character rule but that the front end has not been told of
    // (pending_output.hpp).
    PutEffect pendingOutput;
    // Where a line's end goes with no call, for a front end that takes line ends as bytes.
    LineBytes* lineBytes = nullptr;
    bool keysWhileOutput = true;     // the front end's keys can arrive while output runs
    int operationsPerPresent = 1;    // output operations from one presentation to the next
    int operationsUntilPresent = 1;  // left before the next one
};

// The console of this run. A plain global, so that reaching it costs no check.
extern ConsoleState theConsoleState;
inline ConsoleState& TheConsole() {
    return theConsoleState;
}

}  // namespace console
