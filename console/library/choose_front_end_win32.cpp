// The choice of front end for a Windows process: a console on both standard input and output gets
// the window, drawn in a screen buffer of its own; pipes and files get the stream.
#include "console_window_front_end.hpp"
#include "platform.hpp"
#include "stream_front_end.hpp"
#include "win32_stream_port.hpp"

namespace console {

std::unique_ptr<FrontEnd> ChooseFrontEnd() {
    if (auto window = MakeConsoleWindowFrontEnd()) return window;
    return MakeStreamFrontEnd(MakeWin32StreamPort());
}

}  // namespace console
