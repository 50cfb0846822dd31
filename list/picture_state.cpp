#include "picture_state.hpp"

#include <algorithm>
#include <cstring>

#include "list_picture.hpp"
#include "live_nodes.hpp"

namespace {

// The node's number without giving one: for a node whose storage may have gone back.
std::uint32_t KnownNumberOf(NodeNumbers& numbers, const ListNode* node) {
    auto* held = Find(numbers.table, reinterpret_cast<std::uintptr_t>(node));
    return held == nullptr ? 0 : held->number;
}

// Number 0 has no value to note and counts as success, without the node being read. For any other
// number the node's storage must still be there, as its info is read here.
bool SeeNode(QuietArray<SeenValue>& seen, std::uint32_t number, const ListNode* node) {
    return number == 0 || seen.Push({number, node->info});
}

// Lays the nodes of all chains end to end in one array, with a header for each chain. Chains of 3
// and 2 nodes give headers with start 0, length 3 and start 3, length 2, over 5 numbers.
bool CaptureChains(PictureState& state, QuietArray<SeenValue>& seen, const MemoryWalk& walk,
                   NodeNumbers& numbers) {
    state.chains.Clear();
    state.chainNodes.Clear();
    for (const auto& chain : walk.chains) {
        ChainHeader header{state.chainNodes.size(), chain.nodes.size(), chain.cycleTo, chain.end};
        // The room for the whole chain is reserved first, which is why the Push in the loop below
        // goes unchecked.
        if (!state.chains.Push(header) ||
            !state.chainNodes.Reserve(state.chainNodes.size() + chain.nodes.size()))
            return false;
        for (const auto* node : chain.nodes) {
            auto number = NumberOf(numbers, node);
            if (number == 0 || !SeeNode(seen, number, node)) return false;
            state.chainNodes.Push(number);
        }
    }
    return true;
}

}  // namespace

// Adds to `seen` without clearing it, and leaves the chains and the walk's figures in the state as
// they were.
bool CaptureNotes(PictureState& state, QuietArray<SeenValue>& seen, const ListNotes& notes,
                  NodeNumbers& numbers) {
    auto& scalars = state.scalars;
    scalars.step = notes.step;
    scalars.added = NumberOf(numbers, notes.added);
    scalars.anchor = NumberOf(numbers, notes.anchor);
    scalars.takenOff = notes.takenOff.has_value();
    if (scalars.takenOff) {
        const auto& takenOff = *notes.takenOff;
        scalars.takenOffReleased = takenOff.released;
        scalars.takenOffInfo = takenOff.info;
        // The live nodes are asked only about a node that was not released.
        scalars.takenOffLive = !takenOff.released && IsLiveNode(takenOff.node);
        // A node given back keeps the number it had, unless its address came again as another.
        auto number = takenOff.released ? KnownNumberOf(numbers, takenOff.node)
                                        : NumberOf(numbers, takenOff.node);
        // A released node whose number is no longer known leaves the old takenOffNode standing: if
        // the step before set 5, it stays 5. This works only when `state` is carried on from that
        // step.
        if (number != 0 || !takenOff.released) scalars.takenOffNode = number;
        if (scalars.takenOffLive && !SeeNode(seen, number, takenOff.node)) return false;
    } else {
        // Cleared so that leftovers of an earlier step do not make two states differ when they are
        // compared.
        scalars.takenOffReleased = scalars.takenOffLive = false;
        scalars.takenOffNode = 0;
        scalars.takenOffInfo = 0;
    }
    scalars.allocated = notes.allocated;
    scalars.released = notes.released;
    state.names.Clear();
    for (std::size_t handle = 0; handle < notes.handles.size(); ++handle) {
        const auto& name = notes.handles[handle].name;
        // Handles without a name get no entry, so each entry keeps its handle's place: handles
        // named "" and "head" give one entry, with handle 1.
        if (name.empty()) continue;
        ChainName named{handle, static_cast<std::uint8_t>(std::min(name.size(), kNameRoom)), {}};
        std::memcpy(named.text, name.data(), named.length);
        if (!state.names.Push(named)) return false;
    }
    return true;
}

// Clears `seen` once for the whole step, as each part below adds to it. On false, the state may be
// partly new.
bool Capture(PictureState& state, QuietArray<SeenValue>& seen, const ListNotes& notes,
             const MemoryWalk& walk, NodeNumbers& numbers) {
    seen.Clear();
    if (!CaptureChains(state, seen, walk, numbers) || !CaptureNotes(state, seen, notes, numbers))
        return false;
    auto& scalars = state.scalars;
    scalars.reachable = walk.reachable;
    scalars.live = walk.live;
    scalars.complete = walk.complete;
    // The walk may name at most kUnreachableNamed nodes here, the room of the array the loop
    // fills.
    scalars.unreachableCount = static_cast<std::uint8_t>(walk.unreachable.size());
    for (std::size_t at = 0; at < walk.unreachable.size(); ++at) {
        auto number = NumberOf(numbers, walk.unreachable[at]);
        if (number == 0 || !SeeNode(seen, number, walk.unreachable[at])) return false;
        scalars.unreachable[at] = number;
    }
    scalars.focusChain = walk.focusChain;
    scalars.focusPosition = walk.focusPosition;
    scalars.takenOffReached = walk.takenOffReached;
    return true;
}

// Stops at the first list that cannot be copied, so on false `state` is a mix of old and new.
bool CopyState(PictureState& state, const PictureState& other) {
    state.scalars = other.scalars;
    return state.names.CopyFrom(other.names) && state.chains.CopyFrom(other.chains) &&
           state.chainNodes.CopyFrom(other.chainNodes) && state.values.CopyFrom(other.values);
}

void ResetState(PictureState& state) {
    state = PictureState{};
}

// Numbers skipped in growing are marked unknown: with 3 values held, setting node 5 makes 6, and 3
// and 4 get kUnknownValue.
bool SetValue(PictureState& state, std::uint32_t node, std::int32_t value) {
    if (node >= state.values.size() && !state.values.Resize(node + 1, kUnknownValue)) return false;
    state.values[node] = value;
    return true;
}

namespace {

// Stand-ins for the nodes the state names, one for each number, holding the values it keeps.
void FillArena(const PictureState& state, std::vector<ListNode>& arena) {
    // Growing may move the nodes, so pointers into the arena from an earlier picture no longer
    // hold.
    arena.resize(std::max<std::size_t>(state.values.size(), 1));
    for (std::size_t number = 0; number < state.values.size(); ++number) {
        auto value = state.values[number];
        // An unknown value is shown as 0. The next pointers stay null, as the order of the nodes
        // comes from the walk's lists.
        arena[number] = {static_cast<std::int16_t>(value == kUnknownValue ? 0 : value), nullptr};
    }
}

// The same number gives the same address each time, so nodes can still be told apart by pointer.
// Number 0, or one beyond the arena, gives null.
const ListNode* StandIn(std::vector<ListNode>& arena, std::uint32_t number) {
    return number == 0 || number >= arena.size() ? nullptr : &arena[number];
}

}  // namespace

console::ChainPicture PictureOfState(const PictureState& state, std::size_t boxes,
                                     std::vector<ListNode>& arena) {
    // Must come before any StandIn call, since it may move the arena.
    FillArena(state, arena);
    const auto& scalars = state.scalars;
    MemoryWalk walk;
    walk.chains.resize(state.chains.size());
    for (std::size_t chain = 0; chain < state.chains.size(); ++chain) {
        const auto& header = state.chains[chain];
        auto& walked = walk.chains[chain];
        walked.end = header.end;
        walked.cycleTo = header.cycleTo;
        walked.nodes.reserve(header.length);
        const auto* numbers = ChainNodesOf(state, chain);
        for (std::size_t at = 0; at < header.length; ++at)
            walked.nodes.push_back(StandIn(arena, numbers[at]));
    }
    walk.reachable = scalars.reachable;
    walk.live = scalars.live;
    walk.complete = scalars.complete;
    for (std::size_t at = 0; at < scalars.unreachableCount; ++at)
        walk.unreachable.push_back(StandIn(arena, scalars.unreachable[at]));
    walk.focusChain = scalars.focusChain;
    walk.focusPosition = scalars.focusPosition;
    walk.takenOffReached = scalars.takenOffReached;

    ListNotes notes;
    // One handle for each chain; a name whose handle lies beyond them is passed over below.
    notes.handles.resize(state.chains.size());
    for (const auto& named : state.names) {
        if (named.handle < notes.handles.size())
            notes.handles[named.handle].name.assign(named.text, named.length);
    }
    notes.step = scalars.step;
    notes.added = StandIn(arena, scalars.added);
    notes.anchor = StandIn(arena, scalars.anchor);
    notes.allocated = scalars.allocated;
    notes.released = scalars.released;
    const ListNode* takenOff = nullptr;
    if (scalars.takenOff) {
        // A node given back needs a place of its own all the same, told apart from every other.
        static const ListNode kGoneNode{};
        takenOff = scalars.takenOffNode != 0 ? StandIn(arena, scalars.takenOffNode) : &kGoneNode;
        notes.takenOff = TakenOffNode{takenOff, scalars.takenOffInfo, scalars.takenOffReleased};
    }
    // The picture asks the live nodes whether the node taken off is still one: its stand-in is
    // one while the picture is made, as the node was.
    bool standsLive = scalars.takenOffLive && takenOff != nullptr && !IsLiveNode(takenOff) &&
                      Insert(theLiveNodes, takenOff);
    auto picture = PictureOf(notes, walk, boxes);
    if (standsLive) Erase(theLiveNodes, takenOff);
    return picture;
}
