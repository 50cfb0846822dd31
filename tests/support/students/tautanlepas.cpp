// A student releases the second node while the first still links it, waits with that link into
// freed memory, then links the first to the third.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    EnterList(theList);
    ListNode* first = theList.first;
    if (first == nullptr || first->next == nullptr) StopProgram();
    ListNode* third = first->next->next;
    ReleaseNode(first->next);
    WriteText("Simpul kedua sudah dilepas; simpul pertama masih menunjuknya.");
    EndLine();
    PauseForEnter();
    first->next = third;
    PrintList(theList);
    StopProgram();
}
