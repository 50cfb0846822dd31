// The floor under the transcript run: tailprune's list work and its exact bytes for the
// benchmark's input, with nothing between the program and its output but a hand-rolled integer
// formatter and one 64 KiB buffer, written when full and at the end. No screen, no line editing,
// no break keys, no flush before a read. Nothing that makes one call per piece of output gets
// much below it.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct Node {
    std::int16_t info;
    Node* next;
};

std::array<char, 1 << 16> output;
std::size_t outputLength = 0;
std::array<char, 4096> input;
std::size_t inputPosition = 0;
std::size_t inputLength = 0;

void Flush() {
    for (std::size_t done = 0; done < outputLength;) {
        auto count = write(STDOUT_FILENO, output.data() + done, outputLength - done);
        if (count <= 0) std::exit(255);
        done += static_cast<std::size_t>(count);
    }
    outputLength = 0;
}

void Put(std::string_view text) {
    if (text.size() > output.size() - outputLength) Flush();
    std::memcpy(output.data() + outputLength, text.data(), text.size());
    outputLength += text.size();
}

// Right-aligned in at least `width` columns.
void PutNumber(std::int64_t value, int width) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* start = end;
    auto magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--start = '-';
    while (end - start < width) *--start = ' ';
    Put({start, static_cast<std::size_t>(end - start)});
}

int NextByte() {
    if (inputPosition == inputLength) {
        auto count = read(STDIN_FILENO, input.data(), input.size());
        if (count <= 0) return -1;
        inputPosition = 0;
        inputLength = static_cast<std::size_t>(count);
    }
    return static_cast<unsigned char>(input[inputPosition++]);
}

// Takes one typed line and echoes it; the program ends when none comes.
void TakeLine(char* line, std::size_t size) {
    std::size_t length = 0;
    for (int c = NextByte(); c != '\n'; c = NextByte()) {
        if (c < 0) {
            Flush();
            std::exit(255);
        }
        if (length + 1 < size) line[length++] = static_cast<char>(c);
    }
    line[length] = '\0';
    Put({line, length});
    Put("\n");
}

// A number on a line of its own; blank lines are passed over.
std::int16_t ReadInteger() {
    for (;;) {
        char line[128];
        TakeLine(line, sizeof line);
        char* text = line;
        while (*text == ' ') ++text;
        if (*text == '\0') continue;
        return static_cast<std::int16_t>(std::strtol(text, nullptr, 10));
    }
}

void PauseForEnter() {
    Put("Tekan Sembarang Kunci untuk Melanjutkan.");
    char line[128];
    TakeLine(line, sizeof line);
}

void AppendLast(Node*& first, Node* node) {
    if (first == nullptr) {
        first = node;
        return;
    }
    auto* last = first;
    while (last->next != nullptr) last = last->next;
    last->next = node;
}

Node* RemoveLast(Node*& first) {
    Put("MENGHAPUS EKOR\n");
    Node* previous = nullptr;
    auto* current = first;
    while (current->next != nullptr) {
        previous = current;
        current = current->next;
    }
    (previous == nullptr ? first : previous->next) = nullptr;
    return current;
}

Node* EnterList() {
    Node* first = nullptr;
    Put("Membangun Senarai (LIST) dengan data bil. integer\n"
        "-------------------------------------------------\n"
        "Masukan data, jika selesai ketik 9999 : \n"
        "Masukan data : ");
    for (auto value = ReadInteger(); value != 9999; value = ReadInteger()) {
        auto* node = static_cast<Node*>(std::malloc(sizeof(Node)));
        if (node == nullptr) std::exit(203);
        *node = {value, nullptr};
        AppendLast(first, node);
        Put("Masukan data : ");
    }
    return first;
}

void PrintList(const Node* first) {
    Put("\nMencetak isi Senarai (LIST) :\n");
    if (first == nullptr) Put("Senarai Kosong\n");
    std::size_t position = 1;
    for (const auto* node = first; node != nullptr; node = node->next, ++position) {
        Put("data - ");
        PutNumber(static_cast<std::int64_t>(position), 2);
        Put(" : ");
        PutNumber(node->info, 3);
        Put("\n");
    }
}

void PrintLength(const Node* first) {
    std::size_t count = 0;
    for (const auto* node = first; node != nullptr; node = node->next) ++count;
    Put("Jumlah Elemen Senarai = ");
    PutNumber(static_cast<std::int64_t>(count), 0);
    Put("\n");
}

}  // namespace

int main() {
    auto* first = EnterList();
    PrintList(first);
    PrintLength(first);
    Put("\n");
    PauseForEnter();
    for (std::size_t removal = 1; first != nullptr; ++removal) {
        Put("\nProses Hapus ke : ");
        PutNumber(static_cast<std::int64_t>(removal), 0);
        Put("\n");
        std::free(RemoveLast(first));
        PrintList(first);
        PrintLength(first);
        Put("\n");
        PauseForEnter();
    }
    Put("SELESAI");
    Flush();
}
