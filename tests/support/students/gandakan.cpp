// A student doubles every value in place, through the nodes' fields, and then waits.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    EnterList(theList);
    for (ListNode* node = theList.first; node != nullptr; node = node->next)
        node->info = static_cast<std::int16_t>(node->info * 2);
    WriteText("Setiap nilai sudah digandakan.");
    EndLine();
    PauseForEnter();
    PrintList(theList);
    StopProgram();
}
