// What the terminal adds to its drawing thread (drawing_while_computing.hpp): the thread takes no
// signal but the write bound's, and that one only while it draws, so that every signal reaches
// the program's thread as before; and a program that waits for a drawing that a stuck terminal
// holds up nudges it with the write bound's signal, which breaks its write off.
#pragma once

#include "drawing_while_computing.hpp"

namespace console {

DrawingThreadSteps TerminalDrawingThreadSteps();

}  // namespace console
