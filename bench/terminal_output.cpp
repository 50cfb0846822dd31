// Terminal output: the bytes the terminal front end sends for typical moments, read from a real
// pseudo-terminal whose other end runs the program (TERM=xterm-256color, 80 × 27):
// - an echoed key, averaged over a typed line (target at most 16);
// - a ClearScreen followed by the whole menu of antri (target at most 1 KB);
// - the screen moving up by one line at the bottom, with the next prompt (target at most 200).
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Terminal {
    int master = -1;
    pid_t child = 0;
    std::string received;  // everything the program sent
};

Terminal Start(const char* program) {
    Terminal terminal;
    winsize size{};
    size.ws_row = 27;
    size.ws_col = 80;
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
}
