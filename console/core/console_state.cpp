/*
 * Keeps the run's state in one object that each start replaces whole, so nothing carries over from
 * an earlier run. The side picture's source stands outside it and survives the reset, but must be
 * provided before a start to be offered to the front end.
 */
#include "console_state.hpp"

#include "console_entry.hpp"
#include "presentation.hpp"

namespace console {

ConsoleState theConsoleState;

namespace {
// Constant-initialised, so that a provider may set it while static objects are made.
PictureSource* sidePicture = nullptr;
}  // namespace

void ProvideSidePicture(PictureSource* source) {
    sidePicture = source;
}

void SidePictureProgramStopped() {
    if (sidePicture != nullptr) sidePicture->ProgramStopped();
}

void StartConsoleWith(std::unique_ptr<FrontEnd> frontEnd, std::string title) {
    auto& console = TheConsole();
    console = ConsoleState{};
    // The fresh state counts as not shown, and the gate must agree, or the first write would skip
    // showing the window. Setting one bit leaves the worked-beside bit alone.
    theConsoleEntry.gate.fetch_or(kGateUnshown, std::memory_order_relaxed);
    console.title = std::move(title);
    console.frontEnd = std::move(frontEnd);
    console.keysWhileOutput = console.frontEnd->KeysArriveWhileOutputRuns();
    if (!console.keysWhileOutput) {
        console.operationsPerPresent = kOperationsPerQuietPresent;
        console.operationsUntilPresent = kOperationsPerQuietPresent;
    }
    if (sidePicture != nullptr) {
        sidePicture->Begin(console.frontEnd && console.frontEnd->DrawsSidePicture(*sidePicture));
    }
}

}  // namespace console
