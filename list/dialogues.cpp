/*
 * Rebuilds a list from typed integers and writes out its values or its length. All input and
 * output goes through the console operations. Building allocates one node per value and hands it
 * to the list, while printing only follows the links.
 */
#include <senarai/console.hpp>
#include <senarai/list.hpp>

namespace {

constexpr std::int16_t kSentinel = 9999;

// The nodes a handle held before a rebuild are no longer reachable: give them back.
void ReleaseAll(List& list) {
    while (auto* node = list.first) {
        // The link is read before the release, while the node's storage still exists.
        list.first = node->next;
        ReleaseNode(node);
    }
}

}  // namespace

void EnterList(List& list) {
    WriteText("Membangun Senarai (LIST) dengan data bil. integer");
    EndLine();
    WriteText("-------------------------------------------------");
    EndLine();
    ReleaseAll(list);
    CreateEmpty(list);
    WriteText("Masukan data, jika selesai ketik 9999 : ");
    EndLine();
    WriteText("Masukan data : ");
    auto value = ReadInteger();
    // Tested before allocating, so 9999 is never stored; typed first, it leaves the list empty.
    while (value != kSentinel) {
        ListNode* node;
        AllocateNode(node);
        node->info = value;
        // AllocateNode leaves the fields unset, and AppendLast needs a null link here.
        node->next = nullptr;
        AppendLast(list, node);
        WriteText("Masukan data : ");
        value = ReadInteger();
    }
}

void PrintList(const List& list) {
    EndLine();
    WriteText("Mencetak isi Senarai (LIST) :");
    EndLine();
    if (IsEmpty(list)) {
        WriteText("Senarai Kosong");
        EndLine();
        return;
    }
    std::size_t position = 1;
    for (auto* node = First(list); node != nullptr; node = Next(node), ++position) {
        WriteText("data - ");
        // Widths are minimums: position 7 with value 42 gives "data -  7 :  42", and longer
        // numbers widen the line.
        WriteInteger(static_cast<std::int64_t>(position), 2);
        WriteText(" : ");
        WriteInteger(Info(node), 3);
        EndLine();
    }
}

void PrintLength(const List& list) {
    WriteText("Jumlah Elemen Senarai = ");
    WriteInteger(static_cast<std::int64_t>(CountNodes(list)), 0);
    EndLine();
}
