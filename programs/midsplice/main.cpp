// midsplice: builds a list and inserts one new node directly behind the position the user names.
#include <cstddef>
#include <cstdint>

#include <senarai/console.hpp>
#include <senarai/list.hpp>

namespace {

constexpr std::string_view kPositionPrompt = "Data akan disisipkan setelah Indeks ke : ";

// Asks for the position until it names a node of a list of `count` nodes.
std::int16_t AskPosition(std::size_t count) {
    WriteText(kPositionPrompt);
    auto position = ReadInteger();
    // The first test is the one that stops 0, which is not greater than any count. Both bounds
    // matter to the caller, whose walk to the position has no end check of its own.
    while (position < 1 || static_cast<std::size_t>(position) > count) {
        WriteText("Indeks harus antara 1 dan ");
        WriteInteger(static_cast<std::int64_t>(count), 0);
        WriteText(".");
        EndLine();
        WriteText(kPositionPrompt);
        position = ReadInteger();
    }
    return position;
}

}  // namespace

int main() {
    StartConsole();
    List theList;
    std::int16_t position = 0;
    std::int16_t value = 0;
    std::int16_t index = 0;
    ListNode* walk = nullptr;
    ListNode* newNode = nullptr;

    EnterList(theList);
    PrintList(theList);
    PrintLength(theList);
    EndLine();
    WriteText("Proses Penyisipan Elemen pada Senarai");
    EndLine();
    WriteText("-------------------------------------");
    EndLine();
    // Must come before AskPosition: with a count of 0 no number passes its range test, and it
    // would ask forever.
    if (IsEmpty(theList)) {
        WriteText("Senarai kosong, penyisipan tidak dapat dilakukan.");
        EndLine();
        StopProgram();
    }
    position = AskPosition(CountNodes(theList));
    WriteText("Data yang akan disisipkan : ");
    value = ReadInteger();

    index = 1;
    walk = First(theList);
    // `index` is the position of `walk` throughout. For position 3 the loop takes two steps and
    // leaves `walk` on the third node, the one the new node goes behind.
    while (index != position) {
        ++index;
        walk = Next(walk);
    }
    AllocateNode(newNode);
    // A node comes from AllocateNode with its fields unset, so both are filled before it is linked
    // in.
    newNode->info = value;
    newNode->next = nullptr;
    InsertAfter(newNode, walk);

    PrintList(theList);
    PrintLength(theList);
    StopProgram();
}
