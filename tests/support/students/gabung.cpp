// Merges two sorted lists, a = [1, 3, 5] and b = [2, 4, 6], into c by moving their nodes.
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
    for (short nilai = 1; nilai <= 5; nilai += 2) Tambah(a, nilai);
    for (short nilai = 2; nilai <= 6; nilai += 2) Tambah(b, nilai);
    while (a.first != nullptr || b.first != nullptr) {
        // The smaller head is taken, and on a tie b goes first because the comparison is strict.
        // With heads 1 and 2 it picks a, then with 3 and 2 it picks b. An empty list is ruled out
        // before its head is read.
        List& dari =
            b.first == nullptr || (a.first != nullptr && a.first->info < b.first->info) ? a : b;
        ListNode* pindah = dari.first;
        dari.first = pindah->next;
        pindah->next = nullptr;
        AppendLast(c, pindah);
    }
    PrintList(c);
    PauseForEnter();
    StopProgram();
}
