// A student's stack: every typed value is pushed on top, at the head, by moving the links
// itself; once the stack is shown, its top is popped.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List stack;
    CreateEmpty(stack);
    NameList(stack, "tumpukan");
    WriteText("Masukan data : ");
    auto value = ReadInteger();
    while (value != 9999) {
        ListNode* node;
        AllocateNode(node);
        node->info = value;
        node->next = stack.first;
        stack.first = node;
        WriteText("Masukan data : ");
        value = ReadInteger();
    }
    PrintList(stack);
    PauseForEnter();
    if (ListNode* top = stack.first) {
        stack.first = top->next;
        ReleaseNode(top);
    }
    PrintList(stack);
    StopProgram();
}
