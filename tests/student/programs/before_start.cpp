// Never calls StartConsole.
#include <senarai/console.hpp>

int main() {
    WriteText("Tanpa StartConsole, angka : ");
    int angka = ReadInteger();
    WriteText("Dua kali : ");
    // Typing 21 makes this write 42 behind the second label.
    WriteInteger(2 * angka, 0);
    EndLine();
    StopProgram();
}
