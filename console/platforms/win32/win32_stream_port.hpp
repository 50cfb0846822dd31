// The stream front end's port on Windows: the standard handles (pipes, files, a console), and
// Ctrl+C or Ctrl+Break as the break.
#pragma once

#include <memory>

#include "stream_port.hpp"

namespace console {

// A port on the process's standard input, output and error handles. It takes the console's
// control events over (control_events.hpp): a break is noted for the front end, and ends the
// process with 255 should a write that nobody takes hold the program for two seconds.
std::unique_ptr<StreamPort> MakeWin32StreamPort();

}  // namespace console
