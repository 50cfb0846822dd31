// The choice of front end for a native process: a terminal on both standard input and output
// gets the window, drawn with ncursesw; pipes, files and terminals that cannot be driven get the
// stream.
#include <unistd.h>

#include "platform.hpp"
#include "posix_stream_port.hpp"
#include "stream_front_end.hpp"
#include "terminal_front_end.hpp"

namespace console {

std::unique_ptr<FrontEnd> ChooseFrontEnd() {
    if (auto terminal = MakeTerminalFrontEnd()) return terminal;
    return MakeStreamFrontEnd(MakePosixStreamPort(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO));
}

}  // namespace console
