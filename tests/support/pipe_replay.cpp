/*
 * Plays the bytes one by one into a fresh screen, then reads that screen back as text.
 */
#include "pipe_replay.hpp"

#include "character_rule.hpp"

namespace testing_support {

std::vector<std::string> ReplayedWindow(std::string_view output) {
    console::Screen screen;
    bool wrapped = false;  // the last byte filled a line, and the window went to the next
    for (char c : output) {
        if (c == '\f') {
            console::ClearCells(screen);
        } else if (c == '\n') {
            // Only the first line end after a wrap is dropped: of "\n\n" behind a full line, the
            // second still makes a new line.
            if (!wrapped) console::PutCharacter(screen, '\r');
        } else {
            auto effect = console::PutCharacter(screen, static_cast<unsigned char>(c));
            wrapped = !effect.placed.empty() && effect.lineFeed != console::LineFeed::none;
            continue;
        }
        wrapped = false;
    }
    std::vector<std::string> lines;
    for (int line = 0; line < console::kScreenLines; ++line) {
        const auto& cells = console::LineCells(screen, line);
        std::string text(cells.begin(), cells.end());
        // On a blank line the search gives npos, and npos + 1 is 0, so the whole text goes.
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    }
    return lines;
}

}  // namespace testing_support
