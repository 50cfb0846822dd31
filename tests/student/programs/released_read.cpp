// Releases a queue's head, then prints the queue from the pointer it kept to the head.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List antrian;
    CreateEmpty(antrian);
    for (int nilai = 10; nilai <= 30; nilai += 10) {
        ListNode* baru;
        AllocateNode(baru);
        baru->info = static_cast<short>(nilai);
        baru->next = nullptr;
        AppendLast(antrian, baru);
    }
    ListNode* kepala = antrian.first;
    antrian.first = kepala->next;
    ReleaseNode(kepala);
    WriteText("Isi antrian :");
    EndLine();
    for (ListNode* p = kepala; p != nullptr; p = p->next) {
        WriteInteger(p->info, 0);
        EndLine();
    }
    StopProgram();
}
