// Mixes the C++ and C streams with the console's own operations.
#include <cstdio>
#include <iostream>
#include <string>

#include <senarai/console.hpp>

int main() {
    StartConsole();
    std::cout << "Angka pertama : ";
    int pertama = 0;
    std::cin >> pertama;
    WriteText("Dua kali : ");
    WriteInteger(2 * pertama, 0);
    EndLine();
    WriteText("Angka kedua : ");
    int kedua = ReadInteger();
    std::printf("Jumlah : %d\n", pertama + kedua);
    std::cerr << "Selisih : " << pertama - kedua << '\n';
    std::printf("Angka ketiga : ");
    int ketiga = 0;
    // A token that is not a number, or the end of input, leaves -1 here.
    if (std::scanf("%d", &ketiga) != 1) ketiga = -1;
    std::cout << "Ketiga : " << ketiga << std::endl;
    std::cout << "Nama : ";
    std::string nama;
    // scanf leaves the line end behind the number unread; without this skip getline would stop
    // there and return an empty name. Blanks inside the name are kept.
    std::cin >> std::ws;
    std::getline(std::cin, nama);
    WriteText("Halo, ");
    std::cout << nama << "!\n";
    StopProgram();
}
