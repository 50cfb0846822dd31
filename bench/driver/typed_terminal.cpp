#include "typed_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kKeptOutput = 4096;

// One of the process's files under /proc, kept open and read again from its start each time.
struct ProcFile {
    int fd = -1;
    char text[512] = {};

    ProcFile(pid_t process, const char* name) {
        std::string path = "/proc/" + std::to_string(process) + "/" + name;
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~ProcFile() {
        if (fd >= 0) close(fd);
    }
    ProcFile(const ProcFile&) = delete;
    ProcFile& operator=(const ProcFile&) = delete;

    // The file's text, empty once the process is gone.
    std::string_view Read() {
        ssize_t count = fd < 0 ? -1 : pread(fd, text, sizeof text - 1, 0);
        if (count <= 0) return {};
        text[count] = '\0';
        return {text, static_cast<std::size_t>(count)};
    }
};

long long FieldOf(std::string_view text, std::string_view name) {
    auto at = text.find(name);
    if (at == std::string_view::npos) return 0;
    return std::strtoll(text.data() + at + name.size(), nullptr, 10);
}

ProcessIo ParseIo(std::string_view text) {
    return {FieldOf(text, "rchar: "), FieldOf(text, "wchar: "), FieldOf(text, "syscr: "),
            FieldOf(text, "syscw: ")};
}

ProcessIo Since(const ProcessIo& now, const ProcessIo& then) {
    return {now.bytesRead - then.bytesRead, now.bytesWritten - then.bytesWritten,
            now.reads - then.reads, now.writes - then.writes};
}

// /proc/PID/syscall of a blocked thread: the call's number and its arguments in hex.
bool WaitsForInput(std::string_view text) {
    if (text.empty() || text.starts_with("running")) return false;
    char* rest = nullptr;
    long number = std::strtol(text.data(), &rest, 10);
    switch (number) {
        case SYS_poll: {
            std::strtoull(rest, &rest, 16);                // the descriptors
            std::strtoull(rest, &rest, 16);                // their count
            return std::strtoull(rest, nullptr, 16) != 0;  // the time bound in milliseconds
        }
        case SYS_ppoll:
        case SYS_select:
        case SYS_pselect6:
        case SYS_read:
            return true;
        default:
            return false;
    }
}

struct Terminal {
    int master = -1;
    int slave = -1;  // the driver's own description of the program's terminal
    pid_t child = 0;
    long long received = 0;   // bytes read from the terminal
    long long lineFeeds = 0;  // of them line feeds
    std::string lastOutput;
    bool exited = false;
    int exitStatus = -1;
};

Terminal Start(const std::vector<std::string>& command, TerminalSize size) {
    Terminal terminal;
    winsize window{};
    window.ws_row = size.rows;
    window.ws_col = size.columns;
    terminal.child = forkpty(&terminal.master, nullptr, nullptr, &window);
    if (terminal.child < 0) return terminal;
    if (terminal.child == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> arguments;
        for (const auto& argument : command)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    fcntl(terminal.master, F_SETFL, O_NONBLOCK);
    terminal.slave = open(ptsname(terminal.master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    return terminal;
}

void Drain(Terminal& terminal) {
    char buffer[65536];
    for (ssize_t count; (count = read(terminal.master, buffer, sizeof buffer)) > 0;) {
        std::string_view piece(buffer, static_cast<std::size_t>(count));
        terminal.received += count;
        terminal.lineFeeds += std::count(piece.begin(), piece.end(), '\n');
        terminal.lastOutput.append(piece);
        if (terminal.lastOutput.size() > 2 * kKeptOutput)
            terminal.lastOutput.erase(0, terminal.lastOutput.size() - kKeptOutput);
    }
}

bool Reap(Terminal& terminal, int flags) {
    if (terminal.exited) return true;
    if (waitpid(terminal.child, &terminal.exitStatus, flags) != terminal.child) return false;
    terminal.exited = true;
    return true;
}

// The bytes the program wrote that have come back from the terminal: each line feed it wrote
// comes back after a carriage return the terminal puts in where its output flags say so. Null
// when the flags change the bytes in ways that cannot be undone by counting.
std::optional<long long> WrittenBytesReadBack(const Terminal& terminal) {
    termios modes{};
    if (tcgetattr(terminal.slave, &modes) != 0) return std::nullopt;
    if (!(modes.c_oflag & OPOST)) return terminal.received;
    if (modes.c_oflag & (ONOCR | OFILL)) return std::nullopt;
    if ((modes.c_oflag & TABDLY) == TAB3) return std::nullopt;
    return terminal.received - ((modes.c_oflag & ONLCR) ? terminal.lineFeeds : 0);
}

}  // namespace

ProcessIo ReadProcessIo(pid_t process) {
    ProcFile file(process, "io");
    return ParseIo(file.Read());
}

bool BlockedWaitingForInput(pid_t process) {
    ProcFile file(process, "syscall");
    return WaitsForInput(file.Read());
}

TypedRun TypeLines(const std::vector<std::string>& command, const std::vector<std::string>& lines,
                   const TypedRunOptions& options) {
    TypedRun run;
    auto start = Clock::now();
    if (command.empty()) {
        run.failure = "no program";
        return run;
    }
    auto terminal = Start(command, options.size);
    if (terminal.child < 0 || terminal.slave < 0) {
        run.failure = "no pseudo-terminal";
        return run;
    }
    ProcFile syscallFile(terminal.child, "syscall"), ioFile(terminal.child, "io");
    bool atFirstWait = false;
    ProcessIo first;
    long long typedBytes = 0;
    auto lastTyped = Clock::now();

    // The program waits for the next line: blocked in a wait, everything typed read, everything
    // written read back. The counts are read on both sides of the look at the wait, so that a
    // program that wakes in between (to read what was typed, and answer) is not taken for one
    // that waits with those counts.
    auto waitsForNextLine = [&](ProcessIo& io) {
        io = ParseIo(ioFile.Read());
        if (!WaitsForInput(syscallFile.Read())) return false;
        if (ParseIo(ioFile.Read()) != io) return false;
        Drain(terminal);
        auto readBack = WrittenBytesReadBack(terminal);
        if (!readBack) {
            run.failure = "the terminal's output flags change the bytes beyond counting";
            return false;
        }
        if (*readBack < io.bytesWritten) return false;
        if (!atFirstWait) {
            first = io;
            atFirstWait = true;
        }
        return io.bytesRead - first.bytesRead >= typedBytes;
    };

    ProcessIo io;
    for (;;) {
        Drain(terminal);
        if (Reap(terminal, WNOHANG)) {
            run.failure = "the program ended after " + std::to_string(run.lines) + " lines";
            break;
        }
        if (waitsForNextLine(io)) {
            if (run.lines == lines.size()) {
                run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
                run.betweenWaits = Since(io, first);
                run.completed = true;
                break;
            }
            auto line = lines[run.lines++] + "\r";
            if (write(terminal.master, line.data(), line.size()) !=
                static_cast<ssize_t>(line.size())) {
                run.failure = "typing failed";
                break;
            }
            typedBytes += static_cast<long long>(line.size());
            lastTyped = Clock::now();
            continue;
        }
        if (!run.failure.empty()) break;
        if (Clock::now() - lastTyped > options.stepBound) {
            run.failure = "no wait for line " + std::to_string(run.lines + 1) + " within " +
                          std::to_string(options.stepBound.count()) + " ms: read " +
                          std::to_string(io.bytesRead - first.bytesRead) + " of " +
                          std::to_string(typedBytes) + " typed bytes, wrote " +
                          std::to_string(io.bytesWritten) + ", " +
                          std::to_string(terminal.received) + " bytes came";
            break;
        }
        pollfd output{terminal.master, POLLIN, 0};
        timespec slice{0, 100'000};
        ppoll(&output, 1, &slice, nullptr);
    }
    if (run.completed && terminal.lastOutput.find(options.endMarker) == std::string::npos) {
        run.completed = false;
        run.failure = "\"" + options.endMarker + "\" was not shown after the last line";
    }

    // Let the program go, and reap it (or end it, after the step's bound).
    if (!terminal.exited &&
        write(terminal.master, options.closingKeys.data(), options.closingKeys.size()) < 0) {
        run.failure = run.failure.empty() ? "typing the closing keys failed" : run.failure;
    }
    auto closing = Clock::now();
    while (!Reap(terminal, WNOHANG)) {
        Drain(terminal);
        if (Clock::now() - closing > options.stepBound) {
            kill(terminal.child, SIGKILL);
            Reap(terminal, 0);
            if (run.failure.empty()) run.failure = "the program did not end after the closing keys";
            run.completed = false;
            break;
        }
        usleep(1000);
    }
    Drain(terminal);
    run.exitStatus = terminal.exitStatus;
    run.lastOutput = terminal.lastOutput;
    close(terminal.slave);
    close(terminal.master);
    return run;
}

}  // namespace bench
