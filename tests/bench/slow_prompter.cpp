// A deliberately slow program to type into, for the test of the benchmarks' typing driver: it
// computes for a while after each line, writes its prompt in two parts with a pause between
// them, now and then writes more than a terminal holds, and counts as a fault every line that
// was typed before its prompt was complete or that came together with the line before it.
//   slow_prompter [stall N | quit N | no-end]
// stall: after N lines it never waits again; quit: it ends at once after N lines; no-end: it
// leaves out its closing line. Typing "end" ends the lines; Esc then ends the program, with
// status 1 when there were faults.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Write(std::string_view text) {
    while (!text.empty()) {
        auto count = write(STDOUT_FILENO, text.data(), text.size());
        if (count <= 0) std::exit(2);
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

// A computation of 0 to 3 ms, different from line to line.
void Compute(int line) {
    usleep(static_cast<useconds_t>((line * 7 % 4) * 1000));
}

bool InputPending() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
}

// One key, waited for in slices of 200 ms, as the console's programs wait.
char ReadKey() {
    for (;;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 200) <= 0) continue;
        char key;
        if (read(STDIN_FILENO, &key, 1) != 1) std::exit(2);
        return key;
    }
}

std::string ReadLine() {
    std::string line;
    for (char key; (key = ReadKey()) != '\r';) line += key;
    return line;
}

// Keys come one by one, unechoed; output keeps the terminal's own processing (a line feed goes
// out as CR LF).
void TakeKeysRaw() {
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view mode = argc > 1 ? argv[1] : "";
    int after = argc > 2 ? std::atoi(argv[2]) : -1;
    TakeKeysRaw();
    int lines = 0, faults = 0;
    for (;;) {
        Compute(lines);
        if (lines % 16 == 15) Write(std::string(40000, '-') + "\n");
        Write("Baris ");
        Compute(lines + 1);
        Write(std::to_string(lines + 1) + " : ");
        if (lines == after && mode == "quit") return 3;
        while (lines == after && mode == "stall") sleep(1);
        if (InputPending()) ++faults;  // typed before the prompt was complete
        auto line = ReadLine();
        if (InputPending()) ++faults;  // the next line came with this one
        if (line == "end") break;
        if (line != std::to_string(lines + 1)) ++faults;
        ++lines;
        Write("\n");
    }
    if (mode != "no-end") {
        Write("\nSELESAI " + std::to_string(lines) + " baris, " + std::to_string(faults) +
              " salah\n");
    }
    while (ReadKey() != '\x1b') {
    }
    return faults == 0 ? 0 : 1;
}
