// Starts the console a second time halfway.
#include <senarai/console.hpp>

int main() {
    StartConsole();
    WriteText("Pertama");
    EndLine();
    StartConsole();
    WriteText("Kedua, angka : ");
    int angka = ReadInteger();
    WriteText("Angka ");
    WriteInteger(angka, 0);
    EndLine();
    StopProgram();
}
