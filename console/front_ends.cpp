#include <unistd.h>

#include "console_state.hpp"
#include "stream_front_end.hpp"

namespace console {

std::unique_ptr<FrontEnd> ChooseFrontEnd() {
    return MakeStreamFrontEnd(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}

}  // namespace console
