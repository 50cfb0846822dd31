// A real terminal for tests: a private tmux server runs one program in a pane of a given size,
// takes typed keys, and shows what the program drew. Every wait is on what the screen shows or
// on the program's end, with a time bound.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// How long a wait on the screen waits at most: many times what the programs take to draw, even
// sanitized on a busy machine, so that only a screen that never comes reaches it.
inline constexpr std::chrono::seconds kScreenBound{30};

// An interactive shell to start in the pane in place of a program.
struct InteractiveShell {
    std::string command;  // e.g. "dash -i"; its prompt is "$ "
};

class TmuxTerminal {
  public:
    // Starts `program` in a pane of `columns` × `rows`, under a UTF-8 locale and the terminal
    // type `term` (none when it is empty). The pane records the terminal settings before and after
    // the program and its exit code.
    TmuxTerminal(const std::string& program, int columns, int rows,
                 const std::string& term = "tmux-256color");
    // Starts `shell` in such a pane, with no settings recorded: the test runs programs in it.
    TmuxTerminal(const InteractiveShell& shell, int columns, int rows, const std::string& term);
    ~TmuxTerminal();
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    // The pane's lines as they stand, trailing blanks left out.
    std::vector<std::string> Lines() const;
    std::string Text() const;  // the lines joined with '\n'
    // The terminal's scrollback and its lines, trailing blanks and empty last lines left out.
    std::vector<std::string> History() const;
    std::string Title() const;           // the title the program gave the terminal
    std::pair<int, int> Cursor() const;  // column and row of the terminal's cursor
    bool CursorVisible() const;
    bool AlternateScreenOn() const;  // whether the pane shows its alternate screen

    // Waits until `shown` holds for the pane's lines; false when the time bound passed first.
    bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& shown,
                 std::chrono::milliseconds bound = kScreenBound) const;
    // The same for the scrollback and the lines together.
    bool WaitForHistory(const std::function<bool(const std::vector<std::string>&)>& shown,
                        std::chrono::milliseconds bound = kScreenBound) const;
    bool WaitForText(const std::string& text, std::chrono::milliseconds bound = kScreenBound) const;

    void Type(const std::string& literal) const;   // the bytes as typed characters
    void Press(const std::string& keyName) const;  // a tmux key name: Enter, Escape, C-c, BSpace
    void Press(const std::vector<std::string>& keyNames) const;  // the keys one after another
    void SendBytes(const std::string& bytes) const;  // bytes as the terminal would send them
    // `text` pasted as the terminal pastes it: between the markers of a bracketed paste when the
    // program asked for them, with each line end a CR.
    void Paste(const std::string& text) const;
    void Resize(int columns, int rows) const;
    void HangUp() const;  // closes the terminal under the program

    // The program's exit code, once it has ended.
    std::optional<int> WaitForExit(std::chrono::milliseconds bound = kScreenBound) const;
    // The process id of the program itself, or 0 when it is not running.
    pid_t ProgramPid() const;
    // The path of the pane's terminal device, as the program has it.
    std::string TerminalPath() const;
    // Whether the terminal settings after the run are those before it.
    bool SettingsRestored() const;

  private:
    void StartServer(int columns, int rows, const std::string& term, const std::string& script);
    std::string Tmux(const std::vector<std::string>& arguments) const;
    std::vector<std::string> Capture(const std::vector<std::string>& options) const;

    std::string directory_;
    std::string socket_;
};

}  // namespace testing_support
