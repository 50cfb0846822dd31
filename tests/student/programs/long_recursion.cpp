// A recursion that computes for minutes: the number of nodes counted the slowest way there is.
#include <senarai/console.hpp>

long Ways(int n) {
    return n < 2 ? 1 : Ways(n - 1) + Ways(n - 2);
}

int main() {
    StartConsole();
    WriteText("Menghitung cara...");
    EndLine();
    WriteInteger(Ways(80) % 1000, 0);
    EndLine();
    StopProgram();
}
