// Divides by what is typed: 0 divides by zero in Bagi, 1 takes a remainder of zero in Sisa.
#include <senarai/console.hpp>

int Bagi(int a, int b) {
    return a / b;
}

int Sisa(int a, int b) {
    return a % (b - 1);
}

int main() {
    StartConsole();
    WriteText("Pembagi : ");
    int pembagi = ReadInteger();
    int hasil = pembagi == 0 ? Bagi(100, pembagi) : Sisa(100, pembagi);
    WriteText("Hasil : ");
    WriteInteger(hasil, 0);
    EndLine();
    StopProgram();
}
