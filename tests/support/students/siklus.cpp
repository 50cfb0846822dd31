// A student links the last node back to the second, a cycle, waits, then mends it.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    EnterList(theList);
    if (theList.first == nullptr) StopProgram();
    ListNode* last = theList.first;
    while (last->next != nullptr) last = last->next;
    last->next = theList.first->next != nullptr ? theList.first->next : theList.first;
    WriteText("Ekor menunjuk kembali ke simpul kedua.");
    EndLine();
    PauseForEnter();
    last->next = nullptr;
    PrintList(theList);
    StopProgram();
}
