// The list beside the window costs a program nothing while it computes:
// - bench/tail_inserts (100,000 InsertAfter behind the tail, no output in between, one line) on a
//   pseudo-terminal of 120 × 27 with the panel shown (TERM=xterm-256color), from its start to its
//   end drawn, against the same run through pipes and the same program making no node on the
//   terminal (a start and a drawing). The bound: at most twice the pipe run plus that drawing;
//   the benchmark fails when it is not met.
// - the picture of a list of 1,000,000 nodes: walked as far as the picture walks, and made.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <senarai/list.hpp>
#include "list_notes.hpp"
#include "list_picture.hpp"
#include "tail_list.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr const char* kNodes = "100000";

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "panel: %s\n", what);
    std::exit(1);
}

// Reads from `fd` until `marker` has come; false when the time bound passed first or the other
// end closed.
bool ReadUntil(int fd, const std::string& marker, std::string& received) {
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (received.find(marker) == std::string::npos) {
        if (Clock::now() > deadline) return false;
        pollfd input{fd, POLLIN, 0};
        if (poll(&input, 1, 100) <= 0) continue;
        char buffer[65536];
        auto count = read(fd, buffer, sizeof buffer);
        if (count <= 0) return false;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

// Seconds from the start to the program's end drawn on a terminal: its last line and the hint
// of the inactive window, which closes with the Esc sent then.
double TerminalRun(const char* nodes) {
    winsize size{};
    size.ws_row = 27;
    size.ws_col = 120;
    int master = -1;
    auto start = Clock::now();
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) Fail("no pseudo-terminal");
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(TAIL_INSERTS_PATH, TAIL_INSERTS_PATH, nodes, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string received;
    bool ended = ReadUntil(master, std::string("Simpul dibuat: ") + nodes, received) &&
                 ReadUntil(master, "tutup", received) &&
                 received.find("Senarai") != std::string::npos;
    double seconds = SecondsSince(start);
    if (write(master, "\x1b", 1) != 1) Fail("the terminal takes no key");
    std::string rest;
    while (ReadUntil(master, "\x01", rest)) {
    }  // to the end of its output
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    if (!ended) Fail("the terminal run did not come to its end with the panel drawn");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the terminal run did not end with 0");
    return seconds;
}

// Seconds from the start to the end of the same program with its standard streams on pipes.
double PipeRun(const char* nodes) {
    int out[2];
    if (pipe(out) != 0) Fail("no pipe");
    auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(TAIL_INSERTS_PATH, TAIL_INSERTS_PATH, nodes, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string received;
    bool ended = ReadUntil(out[0], std::string("Simpul dibuat: ") + nodes, received);
    int status = 0;
    waitpid(child, &status, 0);
    double seconds = SecondsSince(start);
    close(out[0]);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the pipe run failed");
    return seconds;
}

// Milliseconds to walk a list of 1,000,000 nodes and make its picture, the best of a few.
double MillionNodePicture() {
    ListNotes notes;
    theListNotes = &notes;
    List list;
    BuildBehindTheTail(list, 1000000);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        auto picture = PictureOf(notes, 6);
        times.push_back(SecondsSince(start) * 1000);
        if (picture.chains.at(0).boxes.empty()) Fail("the picture of a million nodes is empty");
    }
    theListNotes = nullptr;
    return *std::min_element(times.begin(), times.end());
}

}  // namespace

int main() {
    std::vector<double> terminal, pipe, drawing;
    for (int run = 0; run < kRuns; ++run) {
        pipe.push_back(PipeRun(kNodes));
        terminal.push_back(TerminalRun(kNodes));
        drawing.push_back(TerminalRun("0"));
    }
    double bound = 2 * Median(pipe) + Median(drawing);
    std::printf(
        "panel: %s InsertAfter on a terminal with the panel %.1f ms, through a pipe %.1f ms, "
        "no node on the terminal %.1f ms; bound 2 x pipe + that %.1f ms (median of %d)\n",
        kNodes, Median(terminal) * 1000, Median(pipe) * 1000, Median(drawing) * 1000, bound * 1000,
        kRuns);
    std::printf("panel: the picture of a 1,000,000-node list %.2f ms (best of %d)\n",
                MillionNodePicture(), kRuns);
    if (Median(terminal) > bound) Fail("the terminal run is over its bound");
}
