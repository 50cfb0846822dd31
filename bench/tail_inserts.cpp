// A program of the kind a student writes: COUNT nodes (the first argument, 100,000 without one)
// linked behind the tail by InsertAfter, with no output in between, then one line and the end.
#include <cstdlib>

#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main(int argc, char** argv) {
    long count = argc > 1 ? std::atol(argv[1]) : 100000;
    StartConsole();
    List list;
    CreateEmpty(list);
    ListNode* last = nullptr;
    for (long i = 0; i < count; ++i) {
        ListNode* node;
        AllocateNode(node);
        node->info = static_cast<std::int16_t>(i);
        node->next = nullptr;
        if (last == nullptr) {
            AppendLast(list, node);
        } else {
            InsertAfter(node, last);
        }
        last = node;
    }
    WriteText("Simpul dibuat: ");
    WriteInteger(count, 0);
    EndLine();
    StopProgram();
}
