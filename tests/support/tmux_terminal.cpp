/*
 * Drives a tmux server through its command line: the constructors make a temporary directory for
 * the socket and configuration and start a session, and the destructor removes both. Screen reads,
 * keys and resizing go through Tmux(), which runs one tmux client per call and returns its output.
 * The waits repeat such reads until a condition holds. The exit code and terminal settings come
 * instead from files that the pane's shell script writes into the directory, so SettingsRestored()
 * is meaningful only after WaitForExit() has returned a code.
 */
#include "tmux_terminal.hpp"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "run_program.hpp"

namespace testing_support {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// A file that cannot be opened reads as an empty string, which ProgramPid() and SettingsRestored()
// rely on.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Makes one shell word. A single quote inside closes the quoting, adds an escaped quote and opens
// it again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Repeats `done` until it holds or the bound passes; each look is a fresh reading of the state.
bool Within(std::chrono::milliseconds bound, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is looked at before the clock, so even a zero bound gets one look. A slow look
    // can run past the bound, as the clock is read only between looks.
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace

TmuxTerminal::TmuxTerminal(const std::string& program, int columns, int rows,
                           const std::string& term) {
    char pattern[] = "/tmp/console-tmux-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array.
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
    socket_ = directory_ + "/socket";
    auto d = Quoted(directory_);
    // An empty `term` runs the program with no TERM at all.
    std::string environment = term.empty() ? "env -u TERM " : "env TERM=" + Quoted(term) + " ";
    // The shell outlives a Ctrl+C that the terminal turns into SIGINT, to record the end; its
    // trap is reset to the default action in the program.
    std::string script = "trap : INT; stty -g > " + d + "/before; " + environment +
                         Quoted(program) + "; echo $? > " + d + "/rc.new; stty -g > " + d +
                         "/after; mv " + d + "/rc.new " + d + "/rc";
    // The exit code is written to rc.new and renamed to rc last, after the settings file. Once rc
    // exists, it and the file named after are both complete, which lets WaitForExit() test for
    // mere existence.
    StartServer(columns, rows, term, script);
}

TmuxTerminal::TmuxTerminal(const InteractiveShell& shell, int columns, int rows,
                           const std::string& term) {
    char pattern[] = "/tmp/console-tmux-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
    socket_ = directory_ + "/socket";
    // With exec, the shell takes the place of sh as the pane's own process, so ProgramPid() finds
    // the programs it starts as direct children. The command stays unquoted so that "dash -i"
    // splits into two words.
    StartServer(columns, rows, term,
                "exec env PS1='$ ' ENV=/dev/null TERM=" + Quoted(term) + " " + shell.command);
}

void TmuxTerminal::StartServer(int columns, int rows, const std::string& term,
                               const std::string& script) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // tmux reads it. remain-on-exit keeps the last screen readable after the program ends, and
    // turning the status line off leaves the pane all the rows.
    std::ofstream(directory_ + "/tmux.conf")
        << "set -g default-terminal " << (term.empty() ? "screen" : term) << "\n"
        << "set -g remain-on-exit on\n"
        << "set -g status off\n";
    Tmux({"-f", directory_ + "/tmux.conf", "new-session", "-d", "-s", "test", "-x",
          std::to_string(columns), "-y", std::to_string(rows), "sh", "-c", script});
}

TmuxTerminal::~TmuxTerminal() {
    // The server goes first, while its socket still exists in the directory. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    Tmux({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

// The client's exit status is not passed on, so callers see a failed command only through its
// output.
std::string TmuxTerminal::Tmux(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command = {"env", "LC_ALL=C.UTF-8", "tmux", "-u", "-S", socket_};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command, "", {.timeLimit = std::chrono::seconds(10)}).output;
}

std::vector<std::string> TmuxTerminal::Lines() const {
    return Capture({});
}

std::vector<std::string> TmuxTerminal::History() const {
    // A start of "-" means the beginning of the scrollback.
    auto lines = Capture({"-S", "-"});
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::vector<std::string> TmuxTerminal::Capture(const std::vector<std::string>& options) const {
    std::vector<std::string> command = {"capture-pane", "-p", "-t", "test"};
    command.insert(command.end(), options.begin(), options.end());
    std::vector<std::string> lines;
    std::istringstream text(Tmux(command));
    for (std::string line; std::getline(text, line);) {
        // For a line of blanks only, find_last_not_of gives npos, and adding 1 wraps to 0, so the
        // whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

std::string TmuxTerminal::Text() const {
    std::string text;
    for (const auto& line : Lines()) text += line + "\n";
    return text;
}

std::string TmuxTerminal::Title() const {
    auto title = Tmux({"display-message", "-p", "-t", "test", "#{pane_title}"});
    if (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
}

std::pair<int, int> TmuxTerminal::Cursor() const {
    std::istringstream text(
        Tmux({"display-message", "-p", "-t", "test", "#{cursor_x} #{cursor_y}"}));
    // Empty output leaves both at -1, which no real cursor position equals.
    int column = -1, row = -1;
    text >> column >> row;
    return {column, row};
}

bool TmuxTerminal::CursorVisible() const {
    return Tmux({"display-message", "-p", "-t", "test", "#{cursor_flag}"}) == "1\n";
}

bool TmuxTerminal::AlternateScreenOn() const {
    return Tmux({"display-message", "-p", "-t", "test", "#{alternate_on}"}) == "1\n";
}

bool TmuxTerminal::WaitFor(const std::function<bool(const std::vector<std::string>&)>& shown,
                           std::chrono::milliseconds bound) const {
    return Within(bound, [&] { return shown(Lines()); });
}

bool TmuxTerminal::WaitForHistory(const std::function<bool(const std::vector<std::string>&)>& shown,
                                  std::chrono::milliseconds bound) const {
    return Within(bound, [&] { return shown(History()); });
}

bool TmuxTerminal::WaitForText(const std::string& text, std::chrono::milliseconds bound) const {
    return Within(bound, [&] { return Text().find(text) != std::string::npos; });
}

void TmuxTerminal::Type(const std::string& literal) const {
    // With -l the text is not looked up as key names: "Enter" arrives as five letters here, but as
    // the key in Press().
    Tmux({"send-keys", "-t", "test", "-l", literal});
}

void TmuxTerminal::Press(const std::string& keyName) const {
    Tmux({"send-keys", "-t", "test", keyName});
}

void TmuxTerminal::Press(const std::vector<std::string>& keyNames) const {
    std::vector<std::string> command = {"send-keys", "-t", "test"};
    command.insert(command.end(), keyNames.begin(), keyNames.end());
    Tmux(command);
}

void TmuxTerminal::SendBytes(const std::string& bytes) const {
    std::vector<std::string> command = {"send-keys", "-t", "test", "-H"};
    for (char c : bytes) {
        // The unsigned cast keeps bytes from 0x80 up from giving a negative index. Byte 27 becomes
        // "1b": 27 >> 4 is 1 and 27 & 15 is 11.
        auto byte = static_cast<unsigned char>(c);
        constexpr char kDigits[] = "0123456789abcdef";
        command.push_back({kDigits[byte >> 4], kDigits[byte & 15u]});
    }
    Tmux(command);
}

void TmuxTerminal::Paste(const std::string& text) const {
    Tmux({"set-buffer", "-b", "test", text});
    // -d deletes the buffer once pasted.
    Tmux({"paste-buffer", "-p", "-d", "-b", "test", "-t", "test"});
}

void TmuxTerminal::Resize(int columns, int rows) const {
    Tmux(
        {"resize-window", "-t", "test", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

void TmuxTerminal::HangUp() const {
    Tmux({"kill-pane", "-t", "test"});
}

std::optional<int> TmuxTerminal::WaitForExit(std::chrono::milliseconds bound) const {
    auto path = directory_ + "/rc";
    if (!Within(bound, [&] { return std::filesystem::exists(path); })) return std::nullopt;
    return std::stoi(ReadFile(path));
}

pid_t TmuxTerminal::ProgramPid() const {
    auto shell = Tmux({"display-message", "-p", "-t", "test", "#{pane_pid}"});
    if (shell.empty()) return 0;
    // The first child of the pane's process is taken. env replaces itself with the program and
    // keeps its process id, so this is the program itself. With no child the file is empty and the
    // result stays 0.
    std::istringstream children(ReadFile("/proc/" + std::to_string(std::stoi(shell)) + "/task/" +
                                         std::to_string(std::stoi(shell)) + "/children"));
    pid_t child = 0;
    children >> child;
    return child;
}

std::string TmuxTerminal::TerminalPath() const {
    auto path = Tmux({"display-message", "-p", "-t", "test", "#{pane_tty}"});
    if (!path.empty() && path.back() == '\n') path.pop_back();
    return path;
}

bool TmuxTerminal::SettingsRestored() const {
    auto before = ReadFile(directory_ + "/before");
    // An empty first reading counts as not restored; otherwise two missing files would compare
    // equal.
    return !before.empty() && before == ReadFile(directory_ + "/after");
}

}  // namespace testing_support
