// An assertion about the list that does not hold.
#include <cassert>

#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    CreateEmpty(theList);
    WriteText("Memeriksa senarai...");
    EndLine();
    assert(!IsEmpty(theList) && "senarai tidak boleh kosong");
    StopProgram();
}
