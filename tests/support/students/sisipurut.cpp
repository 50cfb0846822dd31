// A student's sorted insert: every typed value goes in before the first larger one, found by
// walking the links itself.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

namespace {

void InsertSorted(List& list, ListNode* node) {
    if (list.first == nullptr || node->info < list.first->info) {
        node->next = list.first;
        list.first = node;
        return;
    }
    ListNode* at = list.first;
    while (at->next != nullptr && at->next->info < node->info) at = at->next;
    node->next = at->next;
    at->next = node;
}

}  // namespace

int main() {
    StartConsole();
    List theList;
    CreateEmpty(theList);
    WriteText("Masukan data : ");
    auto value = ReadInteger();
    while (value != 9999) {
        ListNode* node;
        AllocateNode(node);
        node->info = value;
        InsertSorted(theList, node);
        WriteText("Masukan data : ");
        value = ReadInteger();
    }
    PrintList(theList);
    PrintLength(theList);
    StopProgram();
}
