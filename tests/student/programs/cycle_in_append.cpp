// A cycle linked by mistake, which AppendLast then walks for ever looking for the last node.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

ListNode* NewNode(int value) {
    ListNode* node;
    AllocateNode(node);
    node->info = static_cast<std::int16_t>(value);
    node->next = nullptr;
    return node;
}

int main() {
    StartConsole();
    List theList;
    CreateEmpty(theList);
    ListNode* first = NewNode(1);
    AppendLast(theList, first);
    ListNode* second = NewNode(2);
    AppendLast(theList, second);
    second->next = first;  // meant: first->next = second
    WriteText("Menambah data 3...");
    EndLine();
    AppendLast(theList, NewNode(3));
    WriteText("Selesai");
    EndLine();
    StopProgram();
}
