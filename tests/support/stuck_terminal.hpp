// A terminal that stops reading, as a stuck terminal emulator or a paused remote connection
// does: a pseudo-terminal whose other side the test holds. The test reads what the program
// draws until it stops; from then on the program's output fills the terminal and its writes
// block. Every wait has a time bound.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>

namespace testing_support {

// How long a program held in a write to a stuck terminal may take to end once a signal asks it
// to: the one second its write bound waits, and two to spare for a busy machine, where the rest
// takes milliseconds on an idle one. A program that waited on the terminal three times or more
// takes longer; one that waits for good runs into kStuckEndWait.
inline constexpr std::chrono::milliseconds kStuckEndBound{3000};
inline constexpr std::chrono::seconds kStuckEndWait{20};

// Hostile surroundings of the program on its terminal.
struct TerminalSurroundings {
    rlim_t openFiles = 0;      // when not 0, the most descriptors the program may hold
    bool nonBlocking = false;  // the terminal's description is O_NONBLOCK, as a parent left it
    bool inputOnOtherTerminal = false;  // standard input is a terminal of its own
};

class StuckTerminal {
  public:
    // Starts `program` on a fresh terminal of `columns` × `rows` of the type `term`.
    StuckTerminal(const std::string& program, int columns, int rows, const std::string& term,
                  TerminalSurroundings surroundings = {});
    ~StuckTerminal();
    StuckTerminal(const StuckTerminal&) = delete;
    StuckTerminal& operator=(const StuckTerminal&) = delete;

    // Reads what the program draws until it holds `text`; false when the bound passed first.
    bool WaitForText(const std::string& text, std::chrono::milliseconds bound);
    // Everything read of what the program drew.
    const std::string& Drawn() const { return drawn_; }
    // Types `keys` on the program's input terminal.
    void Type(const std::string& keys);
    // Types `keys` again and again, reading nothing, until the program sits in a write that the
    // terminal does not take; false when the bound passed first.
    bool TypeUntilBlocked(const std::string& keys, std::chrono::milliseconds bound);
    // Reads what the program draws a piece at a time, only while it is held in a write, until it
    // waits for a key; then reads no more, the terminal left about as full as the program filled
    // it. False when the bound passed first.
    bool ReadUntilItWaits(std::chrono::milliseconds bound);

    pid_t ProgramPid() const { return child_; }
    // The processor time the program has used so far, in clock ticks.
    long ProcessorTicks() const;
    // The exit code, or 128 + the signal that ended the program, once it has ended.
    std::optional<int> WaitForExit(std::chrono::milliseconds bound);
    // Whether the terminal's settings are those it had before the program started, on its
    // output terminal and on its input terminal.
    bool SettingsRestored() const;
    // Whether the terminal's description is non-blocking now.
    bool NonBlocking() const;

  private:
    int master_ = -1;       // the test's side, never read once the program is to block
    int slave_ = -1;        // the program's side, held open to read its settings after the end
    int inputMaster_ = -1;  // the test's side of the input terminal, when it is one of its own
    int inputSlave_ = -1;
    pid_t child_ = 0;
    bool ended_ = false;
    termios before_{};
    termios inputBefore_{};
    std::string drawn_;
};

}  // namespace testing_support
