// The stream front end's port on a POSIX process: its descriptors, and SIGINT as the break.
#pragma once

#include <memory>

#include "stream_port.hpp"

namespace console {

// A port on the given descriptors. It takes SIGINT over as the break, and ignores SIGPIPE and
// SIGXFSZ so that a write says why it failed. When input and output are one terminal, it turns
// the terminal's echo off for the run (terminal_echo.hpp), so that each typed line shows once.
std::unique_ptr<StreamPort> MakePosixStreamPort(int inputFd, int outputFd, int errorFd);

}  // namespace console
