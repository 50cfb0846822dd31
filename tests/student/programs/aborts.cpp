// A program that gives up with abort() when the data is not as it expected.
#include <cstdlib>

#include <senarai/console.hpp>

int main() {
    StartConsole();
    WriteText("Data tidak cocok, berhenti.");
    EndLine();
    std::abort();
}
