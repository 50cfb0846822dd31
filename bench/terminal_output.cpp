// Terminal output: the bytes the terminal front end sends for typical moments, read from a real
// pseudo-terminal whose other end runs the program (TERM=xterm-256color, 80 × 27):
// - an echoed key, averaged over a typed line (target at most 16);
// - a ClearScreen followed by the whole menu of antri (target at most 1 KB);
// - the screen moving up by one line at the bottom, with the next prompt (target at most 200);
// - a long run: tailprune typed 2,000 values and the Enters for its pauses, each line once it
//   waits for it, on a terminal of 120 × 27 with the list drawn beside the window, against the
//   same input and output through pipes, and against the same typed run with the list hidden
//   by F2 (the program's CPU, target at most 1.2).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "paired.hpp"
#include "typed_terminal.hpp"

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

// F2 as xterm sends it, and what the window shows where the list stood once F2 has hidden it.
constexpr const char* kPanelKey = "\x1bOQ";
constexpr const char* kHiddenPanelHint = "F2: tampilkan";

// The long run typed at each prompt on a terminal of 120 × 27, the list beside the window, or
// hidden by F2 before the first line; it ends at the inactive window's wait, whose hint the run
// must show.
bench::TypedRun TypedRun(const char* program, const std::vector<std::string>& lines,
                         bool panelHidden = false) {
    bench::TypedRunOptions options;
    options.size = {27, 120};
    options.endMarker = "tutup";
    if (panelHidden) {
        options.openingKeys = kPanelKey;
        options.openingMarker = kHiddenPanelHint;
    }
    auto run = bench::TypeLines({program}, lines, options);
    if (!run.completed) {
        std::fprintf(stderr, "terminal output: the long run of %s failed: %s\n", program,
                     run.failure.c_str());
        if (std::getenv("BENCH_DUMP"))
            std::fwrite(run.lastOutput.data(), 1, run.lastOutput.size(), stderr);
        std::exit(1);
    }
    return run;
}

// Reads what is there; the last few bytes of it stay in `tail`.
void Drain(int fd, std::string& tail) {
    char buffer[65536];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;) {
        tail.append(buffer, static_cast<std::size_t>(count));
        if (tail.size() > 4096) tail.erase(0, tail.size() - 4096);
    }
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

double PerLine(long long count, const bench::TypedRun& run) {
    return static_cast<double>(count) / static_cast<double>(run.lines);
}

// The long run typed with the list shown, typed with it hidden and through pipes, one of each a
// round; with `other` (another build's tailprune), the long run typed into each of the two, in
// pairs.
void PrintLongRuns(const char* other) {
    constexpr int kRounds = 7;
    auto lines = LongRunLines();
    std::vector<double> typed, hidden, piped, others, cpu, hiddenCpu, otherCpu;
    bench::TypedRun last, otherLast;
    for (int round = 0; round < kRounds; ++round) {
        last = TypedRun(TAILPRUNE_PATH, lines);
        typed.push_back(last.seconds);
        cpu.push_back(last.cpuSeconds);
        if (other != nullptr) {
            otherLast = TypedRun(other, lines);
            others.push_back(otherLast.seconds);
            otherCpu.push_back(otherLast.cpuSeconds);
            continue;
        }
        auto withoutPanel = TypedRun(TAILPRUNE_PATH, lines, true);
        hidden.push_back(withoutPanel.seconds);
        hiddenCpu.push_back(withoutPanel.cpuSeconds);
        piped.push_back(PipedRun(lines));
    }
    auto seconds = bench::SpreadOf(typed);
    auto cpuSpread = bench::SpreadOf(cpu);
    std::printf(
        "terminal long run: typed at each prompt %.2f s (%.2f to %.2f), the program's CPU %.2f s "
        "(%.2f to %.2f), median of %d\n",
        seconds.median, seconds.least, seconds.most, cpuSpread.median, cpuSpread.least,
        cpuSpread.most, kRounds);
    std::printf(
        "terminal long run: %.1f write calls and %.0f bytes per typed line, %zu lines, %lld writes "
        "in all\n",
        PerLine(last.betweenWaits.writes, last), PerLine(last.betweenWaits.bytesWritten, last),
        last.lines, last.betweenWaits.writes);
    if (other == nullptr) {
        auto pipes = bench::SpreadOf(piped);
        auto ratio = bench::RatiosOf(typed, piped);
        std::printf(
            "terminal long run: through pipes %.3f s; typed/piped %.2f (%.2f to %.2f) over %d "
            "rounds\n",
            pipes.median, ratio.median, ratio.least, ratio.most, kRounds);
        auto hiddenSpread = bench::SpreadOf(hiddenCpu);
        auto panelCpu = bench::RatiosOf(cpu, hiddenCpu);
        auto panelSeconds = bench::RatiosOf(typed, hidden);
        std::printf(
            "terminal long run: the list hidden by F2 %.2f s, CPU %.2f s (%.2f to %.2f); "
            "shown/hidden "
            "CPU %.2f (%.2f to %.2f), seconds %.2f (%.2f to %.2f) over %d rounds (target CPU <= "
            "1.2)\n",
            bench::SpreadOf(hidden).median, hiddenSpread.median, hiddenSpread.least,
            hiddenSpread.most, panelCpu.median, panelCpu.least, panelCpu.most, panelSeconds.median,
            panelSeconds.least, panelSeconds.most, kRounds);
        return;
    }
    auto ratio = bench::RatiosOf(typed, others);
    std::printf(
        "terminal long run: %s %.2f s (CPU %.2f s), %.1f write calls per typed line; this/that "
        "%.2f (%.2f to %.2f), CPU %.2f, over %d pairs\n",
        other, bench::SpreadOf(others).median, bench::SpreadOf(otherCpu).median,
        PerLine(otherLast.betweenWaits.writes, otherLast), ratio.median, ratio.least, ratio.most,
        bench::RatiosOf(cpu, otherCpu).median, kRounds);
}

}  // namespace

int main(int argc, char** argv) {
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
                static_cast<double>(echoBytes) / static_cast<double>(digits.size()));
    std::printf("terminal output: %zu bytes for a cleared window and the menu (target <= 1024)\n",
                menuBytes);
    std::printf(
        "terminal output: %.1f bytes for the screen moving up with the next prompt "
        "(target <= 200)\n",
        static_cast<double>(scrollBytes) / 5);

    PrintLongRuns(argc > 1 ? argv[1] : nullptr);
}
