#include <algorithm>
#include <cstdint>
#include <string_view>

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

// `value` right-aligned in at least `width` columns, as WriteInteger shows it, written at `out`;
// returns the end of the field.
char* PutField(char* out, std::int64_t value, int width) {
    auto magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) magnitude = 0 - magnitude;
    // The digits counted by comparisons, four at a time: no division for a listed line's numbers.
    int length = value < 0 ? 2 : 1;
    auto rest = magnitude;
    for (; rest >= 10000; rest /= 10000) length += 4;
    length += (rest >= 10 ? 1 : 0) + (rest >= 100 ? 1 : 0) + (rest >= 1000 ? 1 : 0);
    for (; width > length; --width) *out++ = ' ';
    auto* end = out + length;
    auto* digit = end;
    do {
        *--digit = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--digit = '-';
    return end;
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
    // Each line is "data - ", the position in two columns, " : " and the value in three, as
    // WriteInteger would show them, formatted in place and written as one text: a long list's
    // lines cost two console operations each rather than five.
    constexpr std::string_view kData = "data - ";
    constexpr std::string_view kColon = " : ";
    char line[kData.size() + 20 + kColon.size() + 6];
    kData.copy(line, kData.size());
    std::size_t position = 1;
    CallSite here = CallSite::Here();
    CallSite onBehalf{here.file, here.line, &site};
    for (auto* node = First(list); node != nullptr; node = Next(node, onBehalf), ++position) {
        auto* end = PutField(line + kData.size(), static_cast<std::int64_t>(position), 2);
        end = std::copy(kColon.begin(), kColon.end(), end);
        end = PutField(end, Info(node, onBehalf), 3);
        WriteText({line, static_cast<std::size_t>(end - line)});
        EndLine();
    }
}

void PrintLength(const List& list) {
    WriteText("Jumlah Elemen Senarai = ");
    WriteInteger(static_cast<std::int64_t>(CountNodes(list)), 0);
    EndLine();
}
