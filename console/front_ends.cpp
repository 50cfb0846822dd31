#include <unistd.h>

#include "console_state.hpp"
#include "stream_front_end.hpp"
#include "terminal_front_end.hpp"

namespace console {

// A terminal on both standard input and output gets the window; pipes and files get the stream.
std::unique_ptr<FrontEnd> ChooseFrontEnd() {
    if (auto terminal = MakeTerminalFrontEnd()) return terminal;
    return MakeStreamFrontEnd(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}

}  // namespace console
