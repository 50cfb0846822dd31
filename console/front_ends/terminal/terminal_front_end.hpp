// The front end for a terminal: the console drawn as a window with ncursesw.
#pragma once

#include <memory>

#include "front_end.hpp"

namespace console {

// A terminal front end on standard input and output, or null when the terminal cannot be driven.
std::unique_ptr<FrontEnd> MakeTerminalFrontEnd();

}  // namespace console
