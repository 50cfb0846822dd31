#include <senarai/console.hpp>
#include <senarai/list.hpp>

namespace {

constexpr std::int16_t kSentinel = 9999;

// The places of EnterList's own calls, on the lines where the course's transcripts found them:
// their reports keep those positions, and name the program's call of EnterList as the place.
constexpr unsigned kReleaseLine = 12;
constexpr unsigned kFirstReadLine = 28;
constexpr unsigned kAllocateLine = 31;
constexpr unsigned kAppendLine = 34;
constexpr unsigned kNextReadLine = 36;

CallSite OnBehalf(unsigned line, const CallSite& program) {
    return {__FILE__, line, &program};
}

// The nodes a handle held before a rebuild are no longer reachable: give them back.
void ReleaseAll(List& list, const CallSite& site) {
    while (auto* node = list.first) {
        list.first = node->next;
        ReleaseNode(node, OnBehalf(kReleaseLine, site));
    }
}

}  // namespace

void EnterList(List& list, CallSite site) {
    WriteText("Membangun Senarai (LIST) dengan data bil. integer");
    EndLine();
    WriteText("-------------------------------------------------");
    EndLine();
    ReleaseAll(list, site);
    CreateEmpty(list);
    WriteText("Masukan data, jika selesai ketik 9999 : ");
    EndLine();
    WriteText("Masukan data : ");
    auto value = ReadInteger(OnBehalf(kFirstReadLine, site));
    while (value != kSentinel) {
        ListNode* node;
        AllocateNode(node, OnBehalf(kAllocateLine, site));
        node->info = value;
        node->next = nullptr;
        AppendLast(list, node, OnBehalf(kAppendLine, site));
        WriteText("Masukan data : ");
        value = ReadInteger(OnBehalf(kNextReadLine, site));
    }
}

void PrintList(const List& list, CallSite site) {
    EndLine();
    WriteText("Mencetak isi Senarai (LIST) :");
    EndLine();
    if (IsEmpty(list)) {
        WriteText("Senarai Kosong");
        EndLine();
        return;
    }
    std::size_t position = 1;
    CallSite here = CallSite::Here();
    CallSite onBehalf{here.file, here.line, &site};
    for (auto* node = First(list); node != nullptr; node = Next(node, onBehalf), ++position) {
        WriteText("data - ");
        WriteInteger(static_cast<std::int64_t>(position), 2);
        WriteText(" : ");
        WriteInteger(Info(node, onBehalf), 3);
        EndLine();
    }
}

void PrintLength(const List& list) {
    WriteText("Jumlah Elemen Senarai = ");
    WriteInteger(static_cast<std::int64_t>(CountNodes(list)), 0);
    EndLine();
}
