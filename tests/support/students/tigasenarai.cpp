// Three short lists of an exercise, a = [4], b = [2] and c = [1, 3], each built and printed.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

namespace {

void Tambah(List& list, short nilai) {
    ListNode* baru;
    AllocateNode(baru);
    baru->info = nilai;
    baru->next = nullptr;
    AppendLast(list, baru);
}

}  // namespace

int main() {
    StartConsole();
    List a, b, c;
    CreateEmpty(a);
    CreateEmpty(b);
    CreateEmpty(c);
    Tambah(a, 4);
    Tambah(b, 2);
    Tambah(c, 1);
    Tambah(c, 3);
    PrintList(a);
    PrintList(b);
    PrintList(c);
    PauseForEnter();
    StopProgram();
}
