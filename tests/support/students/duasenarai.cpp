// A student copies the even values of one list into a second one: two handles.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    List evens;
    EnterList(theList);
    CreateEmpty(evens);
    for (ListNode* node = First(theList); node != nullptr; node = Next(node)) {
        if (Info(node) % 2 != 0) continue;
        ListNode* copy;
        AllocateNode(copy);
        copy->info = Info(node);
        copy->next = nullptr;
        AppendLast(evens, copy);
    }
    PrintList(evens);
    PrintList(theList);
    StopProgram();
}
