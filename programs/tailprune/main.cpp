// tailprune: builds a list, then takes its last node off again and again until it is empty.
#include <cstddef>

#include <senarai/console.hpp>
#include <senarai/list.hpp>

int main() {
    StartConsole();
    List theList;
    ListNode* removedNode = nullptr;
    std::size_t removalNumber = 0;

    EnterList(theList);
    PrintList(theList);
    PrintLength(theList);
    EndLine();
    PauseForEnter();

    removalNumber = 1;
    while (!IsEmpty(theList)) {
        EndLine();
        WriteText("Proses Hapus ke : ");
        WriteInteger(static_cast<std::int64_t>(removalNumber), 0);
        EndLine();
        RemoveLast(theList, removedNode);
        ReleaseNode(removedNode);
        PrintList(theList);
        PrintLength(theList);
        ++removalNumber;
        EndLine();
        PauseForEnter();
    }
    WriteText("SELESAI");
    StopProgram();
}
