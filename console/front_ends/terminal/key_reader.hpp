// What the terminal sends, as the front end takes it: ncursesw decodes the keys of the terminal's
// description and hands every other byte over as it came; the input decoder (input_decoder.hpp)
// makes keys of them, so that no escape sequence, reply or byte of no character is typed, and says
// which keys were pasted. The reader waits as the decoder asks, for the rest of what it began.
#pragma once

#include "input_decoder.hpp"
#include "terminal_keys.hpp"

namespace console {

class KeyReader {
  public:
    // For the locale and the terminal ncurses was opened with.
    KeyReader();

    // Waits up to `waitMs` for the next input, and puts a key that came into `key`.
    Arrival Next(int waitMs, TerminalInput& key);

  private:
    InputDecoder decoder_;
};

}  // namespace console
