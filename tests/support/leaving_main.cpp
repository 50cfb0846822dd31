// A program of the kind a student writes: it leaves main with an exit code of its own, without
// StopProgram.
#include <senarai/console.hpp>

int main() {
    StartConsole();
    WriteText("Sebelum keluar");
    EndLine();
    WriteText("tanpa StopProgram");
    return 3;
}
