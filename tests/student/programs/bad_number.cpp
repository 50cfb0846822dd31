// Reads how many values there are; a word typed for it is no integer.
#include <senarai/console.hpp>

int main() {
    StartConsole();
    WriteText("Banyak data : ");
    int banyak = ReadInteger();
    WriteText("Banyak data = ");
    WriteInteger(banyak, 0);
    EndLine();
    StopProgram();
}
