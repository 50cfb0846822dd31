// Empties a queue by releasing its only node, keeps the tail pointer, and links a new node
// behind the released one.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List antrian;
    CreateEmpty(antrian);
    ListNode* ekor;
    AllocateNode(ekor);
    ekor->info = 10;
    ekor->next = nullptr;
    AppendLast(antrian, ekor);
    antrian.first = nullptr;
    ReleaseNode(ekor);
    WriteText("Antrian kosong");
    EndLine();
    ekor->next = nullptr;
    ListNode* baru;
    AllocateNode(baru);
    StopProgram();
}
