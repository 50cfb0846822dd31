// Reads a fourth value from a vector of three with at(), and nobody catches what it throws.
#include <vector>

#include <senarai/console.hpp>

int main() {
    StartConsole();
    std::vector<int> nilai = {10, 20, 30};
    WriteText("Nilai ke-4 :");
    EndLine();
    WriteInteger(nilai.at(3), 0);
    EndLine();
    StopProgram();
}
