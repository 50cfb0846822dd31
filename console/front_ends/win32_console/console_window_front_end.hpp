// The front end for a Windows console: the console drawn as a window in a screen buffer of its
// own, with the Win32 Console API.
#pragma once

#include <memory>

#include "front_end.hpp"

namespace console {

// A console-window front end on standard input and output, or null when either is no console.
std::unique_ptr<FrontEnd> MakeConsoleWindowFrontEnd();

}  // namespace console
