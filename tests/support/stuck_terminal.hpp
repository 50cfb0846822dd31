// A terminal that stops reading, as a stuck terminal emulator or a paused remote connection
// does: a pseudo-terminal whose other side the test holds. The test reads what the program
// draws until it stops; from then on the program's output fills the terminal and its writes
// block. Every wait has a time bound.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>

namespace testing_support {

class StuckTerminal {
  public:
    // Starts `program` on a fresh terminal of `columns` × `rows` of the type `term`.
    StuckTerminal(const std::string& program, int columns, int rows, const std::string& term);
    ~StuckTerminal();
    StuckTerminal(const StuckTerminal&) = delete;
    StuckTerminal& operator=(const StuckTerminal&) = delete;

    // Reads what the program draws until it holds `text`; false when the bound passed first.
    bool WaitForText(const std::string& text, std::chrono::milliseconds bound);
    // Types `keys` again and again, reading nothing, until the program sits in a write that the
    // terminal does not take; false when the bound passed first.
    bool TypeUntilBlocked(const std::string& keys, std::chrono::milliseconds bound);

    pid_t ProgramPid() const { return child_; }
    // The exit code, or 128 + the signal that ended the program, once it has ended.
    std::optional<int> WaitForExit(std::chrono::milliseconds bound);
    // Whether the terminal's settings are those it had before the program started.
    bool SettingsRestored() const;

  private:
    int master_ = -1;  // the test's side, never read once the program is to block
    int slave_ = -1;   // the program's side, held open to read its settings after the end
    pid_t child_ = 0;
    bool ended_ = false;
    termios before_{};
    std::string drawn_;
};

}  // namespace testing_support
