// A stack kept as the link to its top, with no List: named before the console starts, pushed
// three times, shown, and popped once.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

namespace {

ListNode* puncak = nullptr;

void Push(short nilai) {
    ListNode* baru;
    AllocateNode(baru);
    baru->info = nilai;
    baru->next = puncak;
    puncak = baru;
}

void Tampil() {
    WriteText("Tumpukan :");
    for (ListNode* p = puncak; p != nullptr; p = Next(p)) {
        WriteText(" ");
        WriteInteger(Info(p), 0);
    }
    EndLine();
}

}  // namespace

int main() {
    NameList(puncak, "puncak");
    StartConsole();
    for (short nilai = 10; nilai <= 30; nilai += 10) Push(nilai);
    Tampil();
    PauseForEnter();
    ListNode* atas = puncak;
    puncak = puncak->next;
    ReleaseNode(atas);
    Tampil();
    PauseForEnter();
    StopProgram();
}
