// Terminal output: the bytes the terminal front end sends for typical moments, read from a real
// pseudo-terminal whose other end runs the program (TERM=xterm-256color, 80 × 27):
// - an echoed key, averaged over a typed line (target at most 16);
// - a ClearScreen followed by the whole menu of antri (target at most 1 KB);
// - the screen moving up by one line at the bottom, with the next prompt (target at most 200);
// - a long run: tailprune typed 2,000 values and the Enters for its pauses, each line once it
//   waits for it, on a terminal of 120 × 27 with the list drawn beside the window, against the
//   same input and output through pipes.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Terminal {
    int master = -1;
    pid_t child = 0;
    std::string received;  // everything the program sent
};

Terminal Start(const char* program, unsigned short columns = 80) {
    Terminal terminal;
    winsize size{};
    size.ws_row = 27;
    size.ws_col = columns;
    terminal.child = forkpty(&terminal.master, nullptr, nullptr, &size);
    if (terminal.child < 0) std::abort();
    if (terminal.child == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    return terminal;
}

// Reads until `marker` has come and then nothing more for a while; the bytes this step read.
std::size_t Settle(Terminal& terminal, const std::string& marker) {
    auto start = terminal.received.size();
    auto deadline = Clock::now() + std::chrono::seconds(10);
    bool seen = marker.empty();
    while (Clock::now() < deadline) {
        pollfd input{terminal.master, POLLIN, 0};
        if (poll(&input, 1, seen ? 100 : 1000) <= 0) {
            if (seen) break;
            continue;
        }
        char buffer[4096];
        auto count = read(terminal.master, buffer, sizeof buffer);
        if (count <= 0) break;
        terminal.received.append(buffer, static_cast<std::size_t>(count));
        if (!seen && terminal.received.find(marker, start) != std::string::npos) seen = true;
    }
    if (!seen) {
        std::fprintf(stderr, "terminal output: \"%s\" never came after %zu bytes\n", marker.c_str(),
                     start);
        if (std::getenv("BENCH_DUMP"))
            std::fwrite(terminal.received.data(), 1, terminal.received.size(), stderr);
        std::exit(1);
    }
    return terminal.received.size() - start;
}

std::size_t Type(Terminal& terminal, const std::string& keys, const std::string& marker) {
    if (write(terminal.master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        std::abort();
    }
    return Settle(terminal, marker);
}

void Stop(Terminal& terminal) {
    Type(terminal, "\x03", "Esc");
    Type(terminal, "\x1b", "");
    kill(terminal.child, SIGTERM);
    waitpid(terminal.child, nullptr, 0);
    close(terminal.master);
}

// The long run's input: 2,000 values, 9999, and an Enter for each of the 2,001 pauses.
std::vector<std::string> LongRunLines() {
    std::vector<std::string> lines;
    for (int number = 1; number <= 2000; ++number) lines.push_back(std::to_string(number % 500));
    lines.push_back("9999");
    lines.resize(lines.size() + 2001);
    return lines;
}

// Whether the program is blocked in a wait for a key: the terminal front end's waits poll in
// slices of 200 ms, and nothing else it does blocks in a poll with a timeout.
bool WaitsForKey(pid_t program) {
    std::ifstream file("/proc/" + std::to_string(program) + "/syscall");
    long number = -1;
    std::string descriptors, count, timeout;
    file >> number >> descriptors >> count >> timeout;
    return number == SYS_poll && timeout == "0xc8";
}

// Bytes typed that the program has not read yet.
int Unread(int slave) {
    int count = 0;
    return ioctl(slave, FIONREAD, &count) == 0 ? count : 0;
}

// Reads what is there; the last few bytes of it stay in `tail`.
void Drain(int fd, std::string& tail) {
    char buffer[65536];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;) {
        tail.append(buffer, static_cast<std::size_t>(count));
        if (tail.size() > 4096) tail.erase(0, tail.size() - 4096);
    }
}

// Seconds from the start to the inactive window's wait, each line typed when the program waits.
double TypedRun(const std::vector<std::string>& lines) {
    auto terminal = Start(TAILPRUNE_PATH, 120);
    int slave = open(ptsname(terminal.master), O_RDWR | O_NOCTTY);
    fcntl(terminal.master, F_SETFL, O_NONBLOCK);
    auto start = Clock::now();
    std::size_t typed = 0;
    std::string tail;
    for (;;) {
        Drain(terminal.master, tail);
        if (Unread(slave) == 0 && WaitsForKey(terminal.child)) {
            // The end: the inactive window's hint is drawn (an Esc typed earlier is dropped).
            if (typed == lines.size() && tail.find("tutup") != std::string::npos) break;
            if (typed < lines.size()) {
                auto line = lines[typed++] + "\r";
                if (write(terminal.master, line.data(), line.size()) < 0) std::abort();
                continue;
            }
        }
        if (Clock::now() - start > std::chrono::minutes(2)) {
            std::fprintf(stderr, "terminal output: the long run stopped after %zu lines\n", typed);
            std::exit(1);
        }
        pollfd output{terminal.master, POLLIN, 0};
        timespec slice{0, 100'000};
        ppoll(&output, 1, &slice, nullptr);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (write(terminal.master, "\x1b", 1) != 1) std::abort();
    while (waitpid(terminal.child, nullptr, WNOHANG) != terminal.child) {
        Drain(terminal.master, tail);
        usleep(1000);
    }
    close(slave);
    close(terminal.master);
    return seconds;
}

// Seconds for the same input through a pipe, the output read from a pipe.
double PipedRun(const std::vector<std::string>& lines) {
    std::string input;
    for (const auto& line : lines) input += line + "\n";
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::abort();
    auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[1]);
        close(out[0]);
        execl(TAILPRUNE_PATH, TAILPRUNE_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // The input fits in the pipe, so it is all written before the output is read.
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        std::abort();
    close(in[1]);
    std::string tail;
    Drain(out[0], tail);
    waitpid(child, nullptr, 0);
    close(out[0]);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    auto tailprune = Start(TAILPRUNE_PATH);
    Settle(tailprune, "Masukan data :");
    const std::string digits = "1234567890";
    std::size_t echoBytes = 0;
    for (char digit : digits)
        echoBytes += Type(tailprune, std::string(1, digit), std::string(1, digit));
    Type(tailprune, "\r", "Masukan data :");
    // Fill the window so that the cursor stands on its last line, then move it up five times.
    // Distinct values keep the lines distinct, so that the terminal cannot get away without moving.
    for (int value = 2; value <= 22; ++value) {
        Type(tailprune, std::to_string(value) + "\r", "Masukan data :");
    }
    std::size_t scrollBytes = 0;
    for (int value = 23; value < 28; ++value) {
        Type(tailprune, std::to_string(value), std::to_string(value));
        scrollBytes += Type(tailprune, "\r", "Masukan data :");
    }
    Stop(tailprune);

    auto antri = Start(ANTRI_PATH);
    Settle(antri, "Pilihan Anda ? :");
    Type(antri, "4\r", "Melanjutkan.");
    auto menuBytes = Type(antri, "\r", "Pilihan Anda ? :");
    Stop(antri);

    std::printf("terminal output: %.1f bytes per echoed key (target <= 16)\n",
                static_cast<double>(echoBytes) / digits.size());
    std::printf("terminal output: %zu bytes for a cleared window and the menu (target <= 1024)\n",
                menuBytes);
    std::printf(
        "terminal output: %.1f bytes for the screen moving up with the next prompt "
        "(target <= 200)\n",
        static_cast<double>(scrollBytes) / 5);

    auto lines = LongRunLines();
    std::vector<double> typed, piped;
    for (int run = 0; run < 3; ++run) {
        typed.push_back(TypedRun(lines));
        piped.push_back(PipedRun(lines));
    }
    std::printf(
        "terminal output: a long run typed on a terminal %.2f s, through pipes %.3f s "
        "(ratio %.1f; median of 3)\n",
        Median(typed), Median(piped), Median(typed) / Median(piped));
}
