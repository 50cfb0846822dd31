// A loop that never ends: the pointer it walks with is never moved on.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    CreateEmpty(theList);
    ListNode* node;
    AllocateNode(node);
    node->info = 5;
    node->next = nullptr;
    AppendLast(theList, node);
    WriteText("Mencari data 7...");
    EndLine();
    int steps = 0;
    for (ListNode* p = First(theList); p != nullptr;) {
        if (Info(p) == 7) break;
        ++steps;  // p = Next(p) forgotten
    }
    WriteInteger(steps, 0);
    EndLine();
    StopProgram();
}
