// Output from an exit handler and from a global object's destructor, whichever way the program
// ends: choice 0 returns from main, 1 calls StopProgram.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <senarai/console.hpp>

struct Goodbye {
    ~Goodbye() { std::cout << "objek global dihapus\n"; }
} goodbye;

void SayBye() {
    std::printf("penangan exit jalan\n");
}

int main() {
    StartConsole();
    std::atexit(SayBye);
    WriteText("Cara berhenti : ");
    int how = ReadInteger();
    WriteText("main selesai");
    EndLine();
    if (how == 1) StopProgram();
    return 0;
}
