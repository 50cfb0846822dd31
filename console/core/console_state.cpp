#include "console_state.hpp"

namespace console {

ConsoleState theConsoleState;

}  // namespace console
