/*
 * Counts output operations down to the next presentation. PresentAndTakeKeys presents, then polls
 * for keys until none is left; Present by itself polls nothing. PresentIfBehind takes differing
 * counts as a sign of output gone by unpresented.
 */
#include "presentation.hpp"

#include <algorithm>

#include "pending_output.hpp"
#include "run_end.hpp"

namespace console {

// Keys that arrive while output runs wait in the key buffer; a break or a close ends the run.
void TakeKeysTypedMeanwhile(ConsoleState& console) {
    for (;;) {
        Key key = console.frontEnd->PollKey();
        switch (key.kind) {
            case KeyKind::none:
                return;
            case KeyKind::breakKey:
                EndWithInactiveWindow(console, kInterruptedExitCode);
            case KeyKind::closed:
                EndAtOnce(console);
            case KeyKind::character:
            case KeyKind::enter:
            case KeyKind::backspace:
                KeepTypedAhead(console.keyBuffer, key);
                break;
            default:
                break;
        }
    }
}

void Present(ConsoleState& console, Moment moment) {
    TellPendingOutput(console);
    if (moment == Moment::beforeWait) SidePictureProgramStopped();
    console.frontEnd->Present(console.screen, moment);
    if (console.keysWhileOutput) {
        // At least 1: from 0, AfterOutput's countdown would go to -1 and miss its test for 0.
        console.operationsPerPresent = std::max(console.frontEnd->OperationsBeforeNextPresent(), 1);
        console.operationsUntilPresent = console.operationsPerPresent;
    }
}

void PresentAndTakeKeys(ConsoleState& console) {
    // Present leaves the counts alone when keysWhileOutput is false; without this the countdown
    // would run on below 0.
    console.operationsUntilPresent = console.operationsPerPresent;
    Present(console, Moment::afterOutput);
    TakeKeysTypedMeanwhile(console);
}

void PresentAtNextOperation() {
    // The next AfterOutput counts this 1 down to 0 and presents.
    TheConsole().operationsUntilPresent = 1;
}

void PresentIfBehind(ConsoleState& console) {
    if (console.operationsUntilPresent != console.operationsPerPresent) PresentAndTakeKeys(console);
}

}  // namespace console
