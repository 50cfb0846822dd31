// Two threads that both write through the console.
#include <thread>

#include <senarai/console.hpp>

void Count(const char* who) {
    for (int i = 1; i <= 300; ++i) {
        WriteText(who);
        WriteInteger(i, 4);
        EndLine();
    }
}

int main() {
    StartConsole();
    std::thread other(Count, "lain  ");
    Count("utama ");
    other.join();
    WriteText("selesai");
    EndLine();
    StopProgram();
}
