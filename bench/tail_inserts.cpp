// A program of the kind a student writes: COUNT nodes (the first argument, 100,000 without one)
// linked behind the tail by InsertAfter, with no output in between, then one line and the end.
#include <cstdlib>

#include <senarai/console.hpp>
#include <senarai/list.hpp>
#include "tail_list.hpp"

int main(int argc, char** argv) {
    long count = argc > 1 ? std::atol(argv[1]) : 100000;
    StartConsole();
    List list;
    BuildBehindTheTail(list, count);
    WriteText("Simpul dibuat: ");
    WriteInteger(count, 0);
    EndLine();
    StopProgram();
}
