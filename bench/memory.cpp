// Memory: the peak resident memory a list of 1,000,000 nodes adds, built with the list's own
// operations (AllocateNode, then InsertAfter behind the last node), per node; against its
// floors, the same number of bare heap blocks of a node's size (what a node cost when each was a
// heap block) and of bare pieces of a node's size carved from 64 KiB heap blocks (the nodes'
// own bytes, as the pool lays them out, with nothing beside them); and the same list with the
// panel's notes kept and its picture taken, as on a terminal that draws it. Each is measured in
// a process of its own, so that none sees another's peak.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <senarai/list.hpp>
#include "list_notes.hpp"
#include "list_picture.hpp"
#include "paired.hpp"
#include "tail_list.hpp"

namespace {

constexpr long kNodes = 1000000;

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

List BuildList() {
    List list;
    BuildBehindTheTail(list, kNodes);
    return list;
}

void BuildPicturedList() {
    ListNotes notes;
    theListNotes = &notes;
    // Kept while the picture is taken: the notes remember the handle itself.
    List list = BuildList();
    if (PictureOf(notes, 6).chains.empty() || IsEmpty(list)) std::abort();
    theListNotes = nullptr;
}

// The floor: the blocks alone, their addresses kept in a chain through the blocks themselves,
// as the list keeps them.
void BareBlocks() {
    void* chain = nullptr;
    for (long i = 0; i < kNodes; ++i) {
        void* block = std::malloc(sizeof(ListNode));
        *static_cast<void**>(block) = chain;
        chain = block;
    }
    if (chain == nullptr) std::abort();
}

// The floor of the pool: pieces of a node's size, one after another in 64 KiB blocks, chained
// through themselves.
void BareSlabs() {
    constexpr std::size_t kSlab = 64 * 1024;
    void* chain = nullptr;
    char* slab = nullptr;
    std::size_t used = kSlab;
    for (long i = 0; i < kNodes; ++i) {
        if (used + sizeof(ListNode) > kSlab) {
            slab = static_cast<char*>(std::malloc(kSlab));
            if (slab == nullptr) std::abort();
            used = 0;
        }
        void* piece = slab + used;
        used += sizeof(ListNode);
        *static_cast<void**>(piece) = chain;
        chain = piece;
    }
}

// Bytes of peak resident memory per node that `build` adds, measured in a child process.
template <typename Build>
double BytesPerNode(Build build) {
    int ends[2];
    if (pipe(ends) != 0) std::abort();
    pid_t child = fork();
    if (child == 0) {
        long before = PeakKilobytes();
        build();
        double perNode = static_cast<double>(PeakKilobytes() - before) * 1024.0 / kNodes;
        if (write(ends[1], &perNode, sizeof perNode) != sizeof perNode) _exit(1);
        _exit(0);
    }
    double perNode = -1;
    if (read(ends[0], &perNode, sizeof perNode) != sizeof perNode) perNode = -1;
    waitpid(child, nullptr, 0);
    close(ends[0]);
    close(ends[1]);
    return perNode;
}

}  // namespace

int main() {
    constexpr int kRounds = 5;
    std::vector<double> list, pictured, floor, slabs;
    for (int round = 0; round < kRounds; ++round) {
        list.push_back(BytesPerNode(BuildList));
        pictured.push_back(BytesPerNode(BuildPicturedList));
        floor.push_back(BytesPerNode(BareBlocks));
        slabs.push_back(BytesPerNode(BareSlabs));
    }
    auto spread = bench::SpreadOf(list);
    auto ratio = bench::RatiosOf(list, floor);
    std::printf(
        "memory: list %.2f bytes/node (%.2f to %.2f), floor (bare blocks) %.2f bytes/node, ratio "
        "%.2f (%.2f to %.2f) over %d rounds; target <= 20 bytes/node\n",
        spread.median, spread.least, spread.most, bench::SpreadOf(floor).median, ratio.median,
        ratio.least, ratio.most, kRounds);
    auto carved = bench::RatiosOf(list, slabs);
    std::printf(
        "memory: floor (bare pieces of 64 KiB blocks) %.2f bytes/node, the list's ratio to it "
        "%.2f (%.2f to %.2f)\n",
        bench::SpreadOf(slabs).median, carved.median, carved.least, carved.most);
    auto panel = bench::RatiosOf(pictured, list);
    std::printf(
        "memory: list with the panel's picture %.2f bytes/node, ratio to the list %.2f (%.2f to "
        "%.2f); target <= 1.5\n",
        bench::SpreadOf(pictured).median, panel.median, panel.least, panel.most);
}
