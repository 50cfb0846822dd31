// Prints a list whose last node links back to its first: the loop never reaches null, and the
// output runs on until the program is stopped.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    CreateEmpty(theList);
    ListNode* ekor = nullptr;
    for (short nilai = 1; nilai <= 3; ++nilai) {
        AllocateNode(ekor);
        ekor->info = nilai;
        ekor->next = nullptr;
        AppendLast(theList, ekor);
    }
    ekor->next = theList.first;
    for (ListNode* p = First(theList); p != nullptr; p = p->next) {
        WriteText("data : ");
        WriteInteger(p->info, 0);
        EndLine();
    }
    StopProgram();
}
