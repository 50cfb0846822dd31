// The settings of the terminal that a front end changes (raw input, no echo), saved before the
// change and given back at every end: by the front end, at the process's exit, and from a signal
// handler, which can ask nothing of the front end.
#pragma once

namespace console {

// Saves the settings of terminal `fd`, to be given back to it; false when `fd` is no terminal.
bool SaveTerminalSettings(int fd);

// Gives the saved settings back at once: output still on its way to a terminal that may have
// stopped reading must not hold the end up. Nothing when none were saved. Safe inside a signal
// handler.
void GiveTerminalSettingsBack();

}  // namespace console
