#include "typed_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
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

    ProcFile(pid_t process, const std::string& name) {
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

// Whether /proc/PID/syscall shows the main thread blocked in a wait for input: poll with a time
// bound other than zero, ppoll, select, pselect or read (the call's number, then its arguments
// in hex).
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
    bool keepAll = false;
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
        if (!terminal.keepAll && terminal.lastOutput.size() > 2 * kKeptOutput)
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

constexpr auto kQuiet = std::chrono::milliseconds(100);

// The CPU time of all the process's threads so far, from /proc/PID/stat, in seconds.
double CpuSeconds(std::string_view stat) {
    // The fields after the command's name in parentheses (which may hold spaces): utime and
    // stime are the 12th and 13th of them.
    auto end = stat.rfind(')');
    if (end == std::string_view::npos) return 0;
    std::string_view rest = stat.substr(end + 2);
    double ticks = 0;
    for (int number = 1; number <= 13 && !rest.empty(); ++number) {
        auto space = std::min(rest.find(' '), rest.size());
        if (number >= 12) ticks += std::strtod(std::string(rest.substr(0, space)).c_str(), nullptr);
        rest.remove_prefix(std::min(space + 1, rest.size()));
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A run under way.
struct Session {
    Terminal terminal;
    ProcFile syscalls;
    ProcFile counts;
    ProcFile times;
    // The process's CPU clock, to the nanosecond, where the kernel gives it; otherwise the
    // times in its stat, in clock ticks (10 ms), which a ratio of two short runs cannot bear.
    std::optional<clockid_t> cpuClock;
    ProcFile mainThreadCounts;
    ProcessIo first;  // the counts at the first wait
    ProcessIo mainThreadFirst;
    double firstCpuSeconds = 0;
    // What the program wrote before its first wait to other files than its terminal.
    long long writtenElsewhere = 0;
    long long typed = 0;    // bytes typed since the first wait
    long sliceNs = 10'000;  // how long the next pause waits for output
    std::string failure;

    explicit Session(Terminal started)
        : terminal(std::move(started)),
          syscalls(terminal.child, "syscall"),
          counts(terminal.child, "io"),
          times(terminal.child, "stat"),
          mainThreadCounts(terminal.child, "task/" + std::to_string(terminal.child) + "/io") {
        clockid_t clock;
        if (clock_getcpuclockid(terminal.child, &clock) == 0) cpuClock = clock;
    }
};

// The program's time on a processor so far, all its threads'.
double ProgramCpuSeconds(Session& session) {
    timespec time{};
    if (session.cpuClock && clock_gettime(*session.cpuClock, &time) == 0)
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    return CpuSeconds(session.times.Read());
}

// Whether the program is blocked in a wait, with `io` its counts there. They are read on both
// sides of the look at the wait, so that a program that wakes in between (to read what was just
// typed, and answer) is not taken for one that waits with the counts read before.
bool BlockedWith(Session& session, ProcessIo& io) {
    io = ParseIo(session.counts.Read());
    return WaitsForInput(session.syscalls.Read()) && ParseIo(session.counts.Read()) == io;
}

// Bytes the program wrote that have not come back yet, once what it wrote elsewhere is left out.
std::optional<long long> Outstanding(Session& session, const ProcessIo& io) {
    Drain(session.terminal);
    auto readBack = WrittenBytesReadBack(session.terminal);
    if (!readBack) {
        session.failure = "the terminal's output flags change the bytes beyond counting";
        return std::nullopt;
    }
    return io.bytesWritten - session.writtenElsewhere - *readBack;
}

// Waits until output comes, for a slice that starts short after each line typed or output
// come (the program is about to wait, most likely) and grows while nothing happens, so that the
// driver neither keeps a waiting program long nor takes a processor from a busy one.
void Pause(Session& session) {
    constexpr long kShortest = 10'000, kLongest = 1'000'000;  // nanoseconds
    auto before = session.terminal.received;
    pollfd output{session.terminal.master, POLLIN, 0};
    timespec slice{0, session.sliceNs};
    ppoll(&output, 1, &slice, nullptr);
    Drain(session.terminal);
    session.sliceNs =
        session.terminal.received != before ? kShortest : std::min(kLongest, session.sliceNs * 2);
}

bool Ended(Session& session, std::size_t lines) {
    if (!Reap(session.terminal, WNOHANG)) return false;
    session.failure = "the program ended after " + std::to_string(lines) + " lines";
    return true;
}

// Types `keys`; false, the failure said as `failure`, when the terminal does not take them.
bool TypeKeys(Session& session, std::string_view keys, const char* failure) {
    if (write(session.terminal.master, keys.data(), keys.size()) !=
        static_cast<ssize_t>(keys.size())) {
        session.failure = failure;
        return false;
    }
    session.typed += static_cast<long long>(keys.size());
    session.sliceNs = 10'000;
    return true;
}

// The counts and the clock of the run start from this wait, whose counts are `io`.
void StartCounts(Session& session, const ProcessIo& io) {
    session.first = io;
    session.mainThreadFirst = ParseIo(session.mainThreadCounts.Read());
    session.firstCpuSeconds = ProgramCpuSeconds(session);
}

// The first wait, once the program's output has come and gone quiet: what it wrote then and has
// not come back went elsewhere (ncurses, say, writing to a stand-in terminal as it sets up).
bool ReachFirstWait(Session& session, std::chrono::milliseconds bound) {
    auto started = Clock::now();
    while (!Ended(session, 0)) {
        ProcessIo io;
        if (BlockedWith(session, io)) {
            auto before = session.terminal.received;
            pollfd output{session.terminal.master, POLLIN, 0};
            poll(&output, 1, static_cast<int>(kQuiet.count()));
            ProcessIo after;
            auto outstanding = Outstanding(session, io);
            if (!outstanding) return false;
            if (session.terminal.received == before && BlockedWith(session, after) && after == io) {
                StartCounts(session, io);
                session.writtenElsewhere = std::max(0LL, *outstanding);
                return true;
            }
            continue;
        }
        if (Clock::now() - started > bound) {
            session.failure = "no first wait within " + std::to_string(bound.count()) + " ms";
            return false;
        }
        Pause(session);
    }
    return false;
}

// The program waits for the next line: blocked in a wait, everything typed read, everything
// written come back.
bool WaitsForNextLine(Session& session, ProcessIo& io) {
    if (!BlockedWith(session, io)) return false;
    auto outstanding = Outstanding(session, io);
    return outstanding && *outstanding <= 0 &&
           io.bytesRead - session.first.bytesRead >= session.typed;
}

std::string Stalled(const Session& session, std::size_t line, const ProcessIo& io,
                    std::chrono::milliseconds bound) {
    return "no wait for line " + std::to_string(line) + " within " + std::to_string(bound.count()) +
           " ms: read " + std::to_string(io.bytesRead - session.first.bytesRead) + " of " +
           std::to_string(session.typed) + " typed bytes, wrote " +
           std::to_string(io.bytesWritten) + ", " + std::to_string(session.terminal.received) +
           " bytes came";
}

// Types the opening keys and waits for the program to answer them and wait again, which becomes
// the first wait that the counts and the clock start from.
bool TypeOpeningKeys(Session& session, const TypedRunOptions& options) {
    if (options.openingKeys.empty()) return true;
    if (!TypeKeys(session, options.openingKeys, "typing the opening keys failed")) return false;
    auto typedAt = Clock::now();
    ProcessIo io;
    while (!Ended(session, 0)) {
        if (WaitsForNextLine(session, io)) {
            if (session.terminal.lastOutput.find(options.openingMarker) == std::string::npos) {
                session.failure =
                    "\"" + options.openingMarker + "\" was not shown after the " + "opening keys";
                return false;
            }
            StartCounts(session, io);
            session.typed = 0;
            return true;
        }
        if (!session.failure.empty()) return false;
        if (Clock::now() - typedAt > options.stepBound) {
            session.failure = "no wait after the opening keys within " +
                              std::to_string(options.stepBound.count()) + " ms";
            return false;
        }
        Pause(session);
    }
    return false;
}

// Types each line at its prompt; true once the program waits after the last one.
bool TypeAtPrompts(Session& session, const std::vector<std::string>& lines,
                   std::chrono::milliseconds bound, TypedRun& run) {
    auto lastTyped = Clock::now();
    ProcessIo io;
    while (!Ended(session, run.lines)) {
        if (WaitsForNextLine(session, io)) {
            if (run.lines == lines.size()) {
                run.betweenWaits = Since(io, session.first);
                run.mainThreadBetweenWaits =
                    Since(ParseIo(session.mainThreadCounts.Read()), session.mainThreadFirst);
                run.cpuSeconds = ProgramCpuSeconds(session) - session.firstCpuSeconds;
                return true;
            }
            if (!TypeKeys(session, lines[run.lines++] + "\r", "typing failed")) return false;
            lastTyped = Clock::now();
            continue;
        }
        if (!session.failure.empty()) return false;
        if (Clock::now() - lastTyped > bound) {
            session.failure = Stalled(session, run.lines + 1, io, bound);
            return false;
        }
        Pause(session);
    }
    return false;
}

// Types the closing keys and reaps the program, or ends it once the bound has passed.
void LetGo(Session& session, const std::string& keys, std::chrono::milliseconds bound) {
    auto& terminal = session.terminal;
    if (!terminal.exited && write(terminal.master, keys.data(), keys.size()) < 0 &&
        session.failure.empty()) {
        session.failure = "typing the closing keys failed";
    }
    auto closing = Clock::now();
    while (!Reap(terminal, WNOHANG)) {
        Drain(terminal);
        if (Clock::now() - closing > bound) {
            kill(terminal.child, SIGKILL);
            Reap(terminal, 0);
            if (session.failure.empty())
                session.failure = "the program did not end after the closing keys";
            break;
        }
        usleep(1000);
    }
    Drain(terminal);
    close(terminal.slave);
    close(terminal.master);
}

}  // namespace

TypedRun TypeLines(const std::vector<std::string>& command, const std::vector<std::string>& lines,
                   const TypedRunOptions& options) {
    TypedRun run;
    if (command.empty()) {
        run.failure = "no program";
        return run;
    }
    Session session(Start(command, options.size));
    session.terminal.keepAll = options.keepAllOutput;
    if (session.terminal.child < 0 || session.terminal.slave < 0) {
        run.failure = "no pseudo-terminal";
        return run;
    }
    if (ReachFirstWait(session, options.stepBound) && TypeOpeningKeys(session, options)) {
        auto start = Clock::now();
        bool typed = TypeAtPrompts(session, lines, options.stepBound, run);
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (typed && session.terminal.lastOutput.find(options.endMarker) == std::string::npos)
            session.failure = "\"" + options.endMarker + "\" was not shown after the last line";
    }
    LetGo(session, options.closingKeys, options.stepBound);
    run.completed = session.failure.empty();
    run.failure = session.failure;
    run.exitStatus = session.terminal.exitStatus;
    run.lastOutput = session.terminal.lastOutput;
    return run;
}

}  // namespace bench
