// Throws when the queue is full, and nobody catches it.
#include <stdexcept>

#include <senarai/console.hpp>

void Tambah(int banyak) {
    if (banyak >= 3) throw std::out_of_range("Antrian penuh: 3 data sudah ada");
}

int main() {
    StartConsole();
    for (int banyak = 1; banyak <= 4; ++banyak) {
        WriteText("Menambah data ke-");
        WriteInteger(banyak, 0);
        EndLine();
        Tambah(banyak);
    }
    StopProgram();
}
