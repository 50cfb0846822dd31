// A student takes the head off by moving the handle on, and forgets to release it: a leak.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    EnterList(theList);
    if (theList.first != nullptr) theList.first = theList.first->next;
    WriteText("Kepala sudah dilepas dari senarai.");
    EndLine();
    PrintList(theList);
    StopProgram();
}
