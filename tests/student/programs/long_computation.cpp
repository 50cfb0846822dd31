// Writes a line, then computes for four seconds without a console operation.
#include <chrono>

#include <senarai/console.hpp>

int main() {
    StartConsole();
    WriteText("Menghitung, tunggu sebentar...");
    EndLine();
    auto mulai = std::chrono::steady_clock::now();
    volatile long jumlah = 0;
    while (std::chrono::steady_clock::now() - mulai < std::chrono::seconds(4)) jumlah = jumlah + 1;
    WriteText("Selesai");
    EndLine();
    StopProgram();
}
