// Takes the head off a queue and releases it, then asks for the value of the head it kept.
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
    WriteText("Yang keluar :");
    EndLine();
    int keluar = Info(kepala);
    WriteInteger(keluar, 0);
    EndLine();
    StopProgram();
}
