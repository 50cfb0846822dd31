/*
 * Replaces the shared console state with a fresh one, then fits it to what the front end answers.
 */
#include "run_start.hpp"

#include "console_marks.hpp"
#include "console_state.hpp"
#include "presentation.hpp"
#include "run_record.hpp"
#include "side_picture_registry.hpp"

namespace console {

void StartConsoleWith(std::unique_ptr<FrontEnd> frontEnd, std::string title) {
    auto& console = TheConsole();
    // Drops all state of an earlier run, so every setting must follow it.
    console = ConsoleState{};
    StartRunOnThisThread();
    theConsoleEntry.gate.fetch_or(kGateUnshown, std::memory_order_relaxed);
    console.title = std::move(title);
    console.frontEnd = std::move(frontEnd);
    console.keysWhileOutput = console.frontEnd->KeysArriveWhileOutputRuns();
    console.lineBytes = console.frontEnd->LineEndsAsBytes();
    if (!console.keysWhileOutput) {
        // Interval and countdown change together, or the first present would still follow the
        // default count.
        console.operationsPerPresent = kOperationsPerQuietPresent;
        console.operationsUntilPresent = kOperationsPerQuietPresent;
    }
    if (auto* picture = ProvidedSidePicture()) {
        // Begin is called even when the front end declines the picture, then with false.
        picture->Begin(console.frontEnd && console.frontEnd->DrawsSidePicture(*picture));
    }
    BeginRecord(console.frontEnd.get(), console.screen, console.title);
}

}  // namespace console
