// Writes a line, computes for a second without a console operation, writes another, and computes
// for three seconds more: each line shows while the program computes after it.
#include <chrono>

#include <senarai/console.hpp>

namespace {

void Compute(std::chrono::seconds duration) {
    auto mulai = std::chrono::steady_clock::now();
    volatile long jumlah = 0;
    while (std::chrono::steady_clock::now() - mulai < duration) jumlah = jumlah + 1;
}

}  // namespace

int main() {
    StartConsole();
    WriteText("Menghitung, tunggu sebentar...");
    EndLine();
    Compute(std::chrono::seconds(1));
    WriteText("Hampir selesai");
    EndLine();
    Compute(std::chrono::seconds(3));
    WriteText("Selesai");
    EndLine();
    StopProgram();
}
