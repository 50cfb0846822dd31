// The start-up floor: a C++ program that does nothing but write one word.
#include <iostream>

int main() {
    std::cout << "SELESAI";
}
