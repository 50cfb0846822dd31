// What a native process takes from its system: the front end for its standard streams and the
// window title from its executable.
#include <unistd.h>

#include <array>

#include "console_state.hpp"
#include "stream/stream_front_end.hpp"
#include "terminal/terminal_front_end.hpp"

namespace console {

// A terminal on both standard input and output gets the window; pipes and files get the stream.
std::unique_ptr<FrontEnd> ChooseFrontEnd() {
    if (auto terminal = MakeTerminalFrontEnd()) return terminal;
    return MakeStreamFrontEnd(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}

std::string ExecutableTitle() {
    std::array<char, 4096> path{};
    auto length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    std::string title =
        length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
    if (title.size() > kMaxTitleLength) title.resize(kMaxTitleLength);
    return title;
}

}  // namespace console
