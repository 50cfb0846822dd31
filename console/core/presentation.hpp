// When the front end presents the output and is asked for keys typed meanwhile: after every
// output operation, or after every few for a front end that takes no keys while output runs or
// that asks for fewer presentations, and always before a wait and before an end, so that no key
// is noticed later than a wait or an end.
#pragma once

#include "console_state.hpp"

namespace console {

// Tells the front end of all output, and that `moment` has come.
void Present(ConsoleState& console, Moment moment);

// Takes the keys typed meanwhile: into the key buffer, or a break key or a closed window, which
// ends the run.
void TakeKeysTypedMeanwhile(ConsoleState& console);

// Presents the output after an output operation, then takes the keys typed meanwhile: into the
// key buffer, or a break key or a closed window, which ends the run.
void PresentAndTakeKeys(ConsoleState& console);

// Once an output operation has put its characters on the screen.
inline void AfterOutput(ConsoleState& console) {
    if (--console.operationsUntilPresent == 0) PresentAndTakeKeys(console);
}

// Before a wait or an end: output that went by unpresented gets its presentation and its look
// for keys now.
void PresentIfBehind(ConsoleState& console);

}  // namespace console
