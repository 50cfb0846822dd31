// Reads the first node of an empty list.
#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List antrian;
    CreateEmpty(antrian);
    WriteText("Antrian dibuat");
    EndLine();
    ListNode* kepala = First(antrian);
    int nilai = kepala->info;
    WriteText("Kepala antrian : ");
    WriteInteger(nilai, 0);
    EndLine();
    StopProgram();
}
