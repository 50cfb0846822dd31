// Counts the nodes of a list recursively, and forgets the end of the list.
#include <senarai/console.hpp>

long Hitung(long sudah) {
    volatile char catatan[256];
    catatan[0] = static_cast<char>(sudah);
    return Hitung(sudah + 1) + catatan[0];
}

int main() {
    StartConsole();
    WriteText("Menghitung simpul...");
    EndLine();
    WriteInteger(Hitung(0), 0);
    EndLine();
    StopProgram();
}
