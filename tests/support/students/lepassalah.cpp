// A student's releases, right and wrong, chosen by the number typed: 1 releases null, which
// does nothing; 2 releases a node twice; 3 releases a node that is a local variable; 4 releases
// an address inside a node. The wrong ones end with error 204 before the line behind them.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    CreateEmpty(theList);
    ListNode* node;
    AllocateNode(node);
    node->info = 7;
    node->next = nullptr;
    AppendLast(theList, node);
    WriteText("Pilihan [1-4] : ");
    auto choice = ReadInteger();
    ListNode local{8, nullptr};
    if (choice == 1) ReleaseNode(nullptr);
    if (choice == 2) {
        theList.first = nullptr;
        ReleaseNode(node);
        ReleaseNode(node);
    }
    if (choice == 3) ReleaseNode(&local);
    if (choice == 4) ReleaseNode(reinterpret_cast<ListNode*>(reinterpret_cast<char*>(node) + 8));
    WriteText("Lanjut.");
    EndLine();
    PrintList(theList);
    PauseForEnter();
    theList.first = nullptr;
    ReleaseNode(node);
    PrintList(theList);
    StopProgram();
}
