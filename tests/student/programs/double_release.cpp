// Takes the head off a queue and releases it, then releases it again when the queue is cleared.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List antrian;
    CreateEmpty(antrian);
    ListNode* baru;
    AllocateNode(baru);
    baru->info = 10;
    baru->next = nullptr;
    AppendLast(antrian, baru);
    ListNode* kepala = First(antrian);
    antrian.first = Next(kepala);
    ReleaseNode(kepala);
    WriteText("Kepala dilepas");
    EndLine();
    ReleaseNode(kepala);
    StopProgram();
}
