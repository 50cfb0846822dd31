// Josephus' ring of seven: the list's last node links back to its first, and the ring is shown
// once round.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List lingkaran;
    CreateEmpty(lingkaran);
    NameList(lingkaran, "lingkaran");
    ListNode* ekor = nullptr;
    for (short nomor = 1; nomor <= 7; ++nomor) {
        AllocateNode(ekor);
        ekor->info = nomor;
        ekor->next = nullptr;
        AppendLast(lingkaran, ekor);
    }
    ekor->next = lingkaran.first;
    WriteText("Lingkaran :");
    ListNode* p = lingkaran.first;
    do {
        WriteText(" ");
        WriteInteger(p->info, 0);
        p = p->next;
    } while (p != lingkaran.first);
    EndLine();
    PauseForEnter();
    ekor->next = nullptr;
    StopProgram();
}
