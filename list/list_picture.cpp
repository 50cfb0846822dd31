#include "list_picture.hpp"

#include <algorithm>
#include <string>

#include "live_nodes.hpp"

namespace {

using console::Bound;

// The texts of the picture, each written here only.
constexpr const char* kTitle = "Senarai";
constexpr const char* kNullEnd = "null";
constexpr const char* kCycleEnd = "kembali ke simpul ";  // and the position it goes back to
constexpr const char* kBrokenEnd = "tautan rusak";
constexpr const char* kReleasedEnd = "tautan rusak \u2192 simpul dilepas";
constexpr const char* kCutEnd = "belum ditelusuri";
constexpr const char* kHiddenCaption = "simpul lagi";
constexpr const char* kAppendedNote = "baru";
constexpr const char* kInsertedNote = "disisipkan";
constexpr const char* kAnchorNote = "titik sisip";
constexpr const char* kRemovedNote = "dihapus";
constexpr const char* kReleasedNote = "dilepas";
constexpr const char* kUnreachableNote = "tak terjangkau";

// A chain to draw, and how many of its boxes.
struct ChainRoom {
    const WalkedChain* chain;
    std::size_t index;
    std::size_t boxes = 0;
};

std::string EndLabel(const WalkedChain& chain) {
    switch (chain.end) {
        case ChainEnd::cycle:
            return kCycleEnd + std::to_string(chain.cycleTo);
        case ChainEnd::broken:
            return kBrokenEnd;
        case ChainEnd::released:
            return kReleasedEnd;
        case ChainEnd::cut:
            return kCutEnd;
        case ChainEnd::null:
            break;
    }
    return kNullEnd;
}

console::PictureBox BoxOf(const ListNotes& notes, const ListNode* node) {
    console::PictureBox box{std::to_string(node->info), "", console::BoxMark::plain};
    if (node == notes.added) {
        box.note = notes.step == ListStep::inserted ? kInsertedNote : kAppendedNote;
        box.mark = console::BoxMark::added;
    } else if (node == notes.anchor) {
        box.note = kAnchorNote;
        box.mark = console::BoxMark::anchor;
    }
    return box;
}

// The position a chain's boxes centre on: the focus, else its end, else (a chain not walked to
// its end) its start.
std::size_t CentreOf(const MemoryWalk& walk, const ChainRoom& room) {
    if (walk.focusPosition != 0 && walk.focusChain == room.index) return walk.focusPosition;
    return room.chain->end == ChainEnd::cut ? 1 : room.chain->nodes.size();
}

console::PictureChain ChainOf(const ListNotes& notes, const MemoryWalk& walk,
                              const ChainRoom& room) {
    const auto& nodes = room.chain->nodes;
    console::PictureChain chain;
    chain.head = HandleName(notes, room.index);
    chain.end = EndLabel(*room.chain);
    if (room.chain->end == ChainEnd::cut) chain.hiddenAfterBound = Bound::atLeast;
    if (room.boxes == 0 || nodes.empty()) {
        chain.hiddenAfter = static_cast<std::int64_t>(nodes.size());
        return chain;
    }
    // The box in focus, and as many boxes before and after it as there is room for.
    std::size_t centre = CentreOf(walk, room);
    std::size_t before = std::min((room.boxes - 1) / 2, centre - 1);
    std::size_t after = std::min(room.boxes - 1 - before, nodes.size() - centre);
    before = std::min(room.boxes - 1 - after, centre - 1);
    std::size_t start = centre - 1 - before;
    chain.boxes.reserve(before + 1 + after);
    for (std::size_t at = start; at < centre + after; ++at)
        chain.boxes.push_back(BoxOf(notes, nodes[at]));
    chain.hiddenBefore = static_cast<std::int64_t>(start);
    chain.hiddenAfter = static_cast<std::int64_t>(nodes.size() - centre - after);
    return chain;
}

// The node the last step took off, then the unreachable nodes.
std::vector<console::PictureBox> LooseBoxes(const ListNotes& notes, const MemoryWalk& walk) {
    std::vector<console::PictureBox> loose;
    const ListNode* takenOff = notes.takenOff ? notes.takenOff->node : nullptr;
    if (notes.takenOff && notes.takenOff->released) {
        loose.push_back(
            {std::to_string(notes.takenOff->info), kReleasedNote, console::BoxMark::gone});
    } else if (takenOff != nullptr && !walk.takenOffReached && IsLiveNode(takenOff)) {
        loose.push_back({std::to_string(takenOff->info), kRemovedNote, console::BoxMark::leaving});
    }
    for (const auto* node : walk.unreachable) {
        if (node != takenOff)
            loose.push_back(
                {std::to_string(node->info), kUnreachableNote, console::BoxMark::leaving});
    }
    return loose;
}

// The chains that fit into `units`, in the handles' order; `units` keeps the room left. The
// first always fits; before the program has given a handle to anything there is none.
std::vector<ChainRoom> ChainsThatFit(const MemoryWalk& walk, std::size_t& units) {
    std::vector<ChainRoom> rooms;
    if (!walk.chains.empty()) rooms.push_back({&walk.chains[0], 0});
    for (std::size_t index = 1; index < walk.chains.size(); ++index) {
        bool focused = walk.focusPosition != 0 && walk.focusChain == index;
        std::size_t cost = focused ? 2 : 1;
        if (cost > units) break;
        units -= cost;
        rooms.push_back({&walk.chains[index], index});
    }
    return rooms;
}

// Gives a chain up to `wanted` more boxes, as far as it has nodes and `units` lasts.
void Give(ChainRoom& room, std::size_t wanted, std::size_t& units) {
    auto given = std::min({wanted, room.chain->nodes.size() - room.boxes, units});
    room.boxes += given;
    units -= given;
}

// The box in focus first, then a box for each other chain, so that every chain shows where it
// starts; then the chain in focus as far as it goes; a loose box each for the unreachable nodes;
// and the rest to the chains in their order.
std::size_t ShareTheRoom(std::vector<ChainRoom>& rooms, const MemoryWalk& walk,
                         std::size_t looseWanted, std::size_t units) {
    auto focused = [&walk](const ChainRoom& room) {
        return walk.focusPosition != 0 && walk.focusChain == room.index;
    };
    for (auto& room : rooms) {
        if (focused(room)) Give(room, 1, units);
    }
    for (auto& room : rooms) Give(room, 1, units);
    for (auto& room : rooms) {
        if (focused(room)) Give(room, room.chain->nodes.size(), units);
    }
    std::size_t looseShown = looseWanted == 0 ? 0 : 1 + std::min(looseWanted - 1, units);
    units -= looseShown == 0 ? 0 : looseShown - 1;
    for (auto& room : rooms) Give(room, room.chain->nodes.size(), units);
    return looseShown;
}

std::vector<console::PictureFigure> FiguresOf(const ListNotes& notes, const MemoryWalk& walk) {
    auto figure = [](const char* caption, std::size_t value, Bound bound) {
        return console::PictureFigure{caption, static_cast<std::int64_t>(value), bound};
    };
    bool exact = walk.complete;
    return {
        figure("simpul di senarai", walk.reachable, exact ? Bound::exact : Bound::atLeast),
        figure("dialokasi", notes.allocated, Bound::exact),
        figure("dilepas", notes.released, Bound::exact),
        figure("tak terjangkau", walk.live - walk.reachable, exact ? Bound::exact : Bound::atMost)};
}

}  // namespace

console::ChainPicture PictureOf(const ListNotes& notes, const MemoryWalk& walk, std::size_t boxes) {
    console::ChainPicture picture;
    picture.title = kTitle;
    picture.hiddenCaption = kHiddenCaption;
    picture.figures = FiguresOf(notes, walk);
    auto loose = LooseBoxes(notes, walk);
    std::size_t units = boxes;
    auto rooms = ChainsThatFit(walk, units);
    loose.resize(ShareTheRoom(rooms, walk, loose.size(), units));
    picture.loose = std::move(loose);
    picture.chains.reserve(rooms.size());
    for (const auto& room : rooms) picture.chains.push_back(ChainOf(notes, walk, room));
    return picture;
}

console::ChainPicture PictureOf(const ListNotes& notes, std::size_t boxes) {
    return PictureOf(notes, WalkMemory(notes), boxes);
}
