// antrian: the queue menu with every choice done. Adding puts the new value at the tail of the
// queue, removing takes the value at its head, so values leave in the order they came.
#include <cstdint>
#include <string_view>

#include <senarai/console.hpp>
#include <senarai/list.hpp>

namespace {

void WriteLine(std::string_view text) {
    WriteText(text);
    EndLine();
}

// Shows the menu on a cleared window until a number from 1 to 5 is typed.
std::int16_t AskMenuChoice() {
    std::int16_t number = 0;
    do {
        ClearScreen();
        WriteLine("Menu Data Antrian Elemen Senarai");
        WriteLine("--------------------------------");
        WriteLine("Masukkan Pilihan Anda [1-5]");
        EndLine();
        WriteLine("1.  Buat Data Antrian");
        WriteLine("2.  Tambah Data Antrian");
        WriteLine("3.  Hapus Data Antrian");
        WriteLine("4.  Tampil Data Antrian");
        WriteLine("5.  Keluar");
        EndLine();
        WriteText("Pilihan Anda ? : ");
        number = ReadInteger();
    } while (number < 1 || number > 5);
    return number;
}

// Reads one value and links a new node holding it behind the last node.
void AddAtTail(List& queue) {
    WriteText("Masukan data : ");
    std::int16_t value = ReadInteger();
    ListNode* node = nullptr;
    AllocateNode(node);
    node->info = value;
    node->next = nullptr;
    AppendLast(queue, node);
    WriteText("Data ");
    WriteInteger(value, 0);
    WriteLine(" masuk di ekor antrian");
}

// Unlinks the first node, says which value left, and gives the node back.
void TakeFromHead(List& queue) {
    if (IsEmpty(queue)) {
        WriteLine("Antrian kosong, tidak ada data yang dihapus");
        return;
    }
    ListNode* head = First(queue);
    queue.first = Next(head);
    WriteText("Data ");
    WriteInteger(Info(head), 0);
    WriteLine(" keluar dari kepala antrian");
    ReleaseNode(head);
}

}  // namespace

int main() {
    StartConsole();
    List theList;
    CreateEmpty(theList);
    for (;;) {
        switch (AskMenuChoice()) {
            case 1:
                ClearScreen();
                WriteLine("BUAT DATA ANTRIAN");
                EnterList(theList);
                break;
            case 2:
                WriteLine("TAMBAH DATA ANTRIAN");
                AddAtTail(theList);
                break;
            case 3:
                WriteLine("HAPUS DATA ANTRIAN");
                TakeFromHead(theList);
                break;
            case 4:
                ClearScreen();
                WriteLine("TAMPIL DATA ANTRIAN");
                PrintList(theList);
                PrintLength(theList);
                break;
            case 5:
                WriteText("SELESAI");
                StopProgram();
        }
        EndLine();
        PauseForEnter();
    }
}
