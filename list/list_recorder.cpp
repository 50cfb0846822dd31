#include "list_recorder.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

#include "list_notes.hpp"
#include "live_nodes.hpp"
#include "memory_walk.hpp"
#include "picture_log.hpp"
#include "picture_state.hpp"

ListRecorder* theListRecorder = nullptr;

namespace {

// Lists are small while the live nodes and the nodes of every chain are at most this many:
// memory is then walked at every step.
constexpr std::size_t kSmallList = 128;
// On longer lists, each step earns a walk of this many nodes, spent at the waits.
constexpr std::size_t kWalkCreditPerStep = 64;
constexpr std::size_t kMostWalkCredit = 4 * kWalkSteps;

// The whole chain nodes' place of a node's first appearance in a chain.
struct Place {
    std::size_t chain;
    std::size_t position;  // from 0
};

}  // namespace

class ListRecorder final : public console::PictureRecorder {
  public:
    console::PictureSteps* Begin(bool recorded) override;
    void CatchUp(bool atEnd) override;
    void StopKeepingSteps() override { keeping_ = false; }
    std::unique_ptr<console::PictureSteps> NewSteps() override {
        return std::make_unique<PictureLog>();
    }

    void Before();
    void Allocated(const ListNode* node);
    void Released(const ListNode* node);
    void Emptied(const List& list);
    void Appended(const List& list, const ListNode* node);
    void Removed(const List& list, const ListNode* node);
    void Inserted(const ListNode* node, const ListNode* after);

  private:
    bool Small() const {
        return state_.scalars.live <= kSmallList && state_.chainNodes.size() <= kSmallList;
    }
    // Walks memory and takes the makings into fresh_; false when it could not.
    bool WalkNow();
    // state_ becomes fresh_, the record of the change in record_.
    void Adopt();
    // Whether record_ (fresh_ against state_) changed the lists themselves, not only the marks,
    // the names or handles given for the first time.
    bool OwnChangeIn(const PictureState& fresh) const;
    // Catches up with memory by a walk: a change of the program's own becomes a step.
    void CatchUpByWalk(bool beforeOperation);
    void KeepRecord(std::int64_t step);
    // After an operation: its change worked out by `delta`, or by a walk where it cannot be.
    template <typename Delta>
    void AfterOperation(StepWords words, Delta delta);

    // The parts of a change worked out from an operation.
    bool TakeNotes();
    bool AddToChain(std::size_t chain, std::size_t position, std::uint32_t node);
    bool TakeFromChainEnd(std::size_t chain);
    bool UnreachableNamed(std::size_t live, std::size_t reachable) const;
    bool DropUnreachable(std::uint32_t node);
    void SetMembership(std::uint32_t node, int change);
    std::uint8_t Membership(std::uint32_t node) const {
        return node < memberships_.size() ? memberships_[node] : 0;
    }
    std::optional<std::size_t> ChainOf(const List& list) const;
    std::optional<Place> FindNode(std::uint32_t node) const;
    bool IsRecent(std::uint32_t node) const;
    void SetFocus();
    bool TakeValue(std::uint32_t number, const ListNode* node);
    bool DeltaAllocated(const ListNode* node, std::uint32_t number);
    bool DeltaAppended(const List& list, const ListNode* node);
    bool DeltaInserted(const ListNode* node, const ListNode* after);
    bool DeltaRemoved(const List& list, const ListNode* node);
    bool DeltaReleased(const ListNode* node);
    bool DeltaEmptied(const List& list);

    PictureLog log_;
    PictureState state_;  // the lists as they stand, as far as the record knows
    PictureState fresh_;
    QuietArray<SeenValue> seen_;
    QuietArray<std::uint8_t> memberships_;  // for each node number, the chains that hold it
    PictureRecord record_;
    PictureScalars before_;        // the scalars before the change being worked out
    std::size_t knownChains_ = 0;  // the chains before it
    NodeNumbers numbers_;
    MemoryWalk walk_;
    const ListNotes* notes_ = nullptr;
    std::array<std::uint32_t, kRecentAllocations> recent_{};  // as the notes' recent, by number
    std::size_t recentCount_ = 0;
    std::size_t walkCredit_ = 0;
    bool keeping_ = true;    // the list's steps are kept
    bool unsynced_ = false;  // the log's last record is behind state_
    bool failed_ = false;    // storage ran out: no more pictures are kept
};

namespace {

// A walk of memory whose storage, should it run out, ends nothing: without the console's new
// handler a failed allocation throws, and the walk is given up.
bool QuietlyWalk(const ListNotes& notes, MemoryWalk& walk) {
    auto handler = std::set_new_handler(nullptr);
    bool walked = true;
    try {
        WalkMemory(notes, walk);
    } catch (const std::bad_alloc&) {
        walked = false;
    }
    std::set_new_handler(handler);
    return walked;
}

bool InChains(const PictureState& state, std::uint32_t node) {
    return std::find(state.chainNodes.begin(), state.chainNodes.end(), node) !=
           state.chainNodes.end();
}

bool Holds(const PictureScalars& scalars, std::uint32_t node) {
    return std::find(scalars.unreachable, scalars.unreachable + scalars.unreachableCount, node) !=
           scalars.unreachable + scalars.unreachableCount;
}

// Whether a walk names unreachable nodes at all.
bool NamesUnreachable(const PictureScalars& scalars) {
    return scalars.complete && scalars.live > scalars.reachable &&
           scalars.live <= kUnreachableSearchNodes;
}

}  // namespace

console::PictureSteps* ListRecorder::Begin(bool recorded) {
    theListRecorder = nullptr;
    log_.Reset();
    ResetState(state_);
    ResetState(fresh_);
    seen_.Release();
    memberships_.Release();
    record_.Clear();
    Clear(numbers_);
    walk_ = {};
    recentCount_ = 0;
    walkCredit_ = 0;
    keeping_ = true;
    unsynced_ = false;
    failed_ = false;
    if (!recorded) return nullptr;
    notes_ = &PictureNotes();
    theListNotes = &PictureNotes();
    theListRecorder = this;
    // The picture before the first step: live nodes an earlier run in this process left, say.
    // The first record holds it whole.
    if (WalkNow()) Adopt();
    unsynced_ = true;
    return &log_;
}

bool ListRecorder::WalkNow() {
    if (!QuietlyWalk(*notes_, walk_) || !Capture(fresh_, seen_, *notes_, walk_, numbers_)) {
        failed_ = true;
        return false;
    }
    return true;
}

void ListRecorder::SetMembership(std::uint32_t node, int change) {
    if (node >= memberships_.size() && !memberships_.Resize(node + 1, 0)) {
        failed_ = true;
        return;
    }
    auto& count = memberships_[node];
    count = static_cast<std::uint8_t>(std::clamp(count + change, 0, 255));
}

void ListRecorder::Adopt() {
    for (auto node : state_.chainNodes) SetMembership(node, -1);
    for (auto node : fresh_.chainNodes) SetMembership(node, +1);
    state_.scalars = fresh_.scalars;
    std::swap(state_.names, fresh_.names);
    std::swap(state_.chains, fresh_.chains);
    std::swap(state_.chainNodes, fresh_.chainNodes);
    for (const auto& value : seen_) {
        if (!SetValue(state_, value.node, value.value)) failed_ = true;
    }
}

bool ListRecorder::OwnChangeIn(const PictureState& fresh) const {
    const auto& before = before_;
    const auto& after = fresh.scalars;
    if (before.reachable != after.reachable || before.live != after.live ||
        before.unreachableCount != after.unreachableCount ||
        !std::equal(before.unreachable, before.unreachable + before.unreachableCount,
                    after.unreachable))
        return true;
    // Chains that were there before: any change of theirs is the program's.
    for (const auto& edit : record_.edits) {
        if (edit.chain < knownChains_) return true;
    }
    for (const auto& ending : record_.endings) {
        if (ending.chain < knownChains_) return true;
    }
    for (const auto& value : record_.values) {
        if (InChains(fresh, value.node)) return true;
    }
    return false;
}

void ListRecorder::KeepRecord(std::int64_t step) {
    if (failed_) return;
    if (step < 0) {
        unsynced_ = true;
        return;
    }
    record_.step = static_cast<std::size_t>(step);
    if (unsynced_) {
        // Records were left out: this one holds the whole state.
        auto words = record_.words;
        auto hasWords = record_.hasWords;
        record_.Clear();
        if (!RecordWhole(state_, record_)) {
            failed_ = true;
            return;
        }
        record_.step = static_cast<std::size_t>(step);
        record_.words = words;
        record_.hasWords = hasWords;
    }
    if (!log_.Add(record_, state_)) {
        failed_ = true;
        return;
    }
    unsynced_ = false;
}

void ListRecorder::CatchUpByWalk(bool beforeOperation) {
    before_ = state_.scalars;
    knownChains_ = state_.chains.size();
    if (!WalkNow()) return;
    record_.Clear();
    if (!RecordDifference(state_, fresh_, seen_, record_)) {
        failed_ = true;
        return;
    }
    bool changed =
        record_.hasScalars || record_.hasNames || record_.hasChains || !record_.values.empty();
    bool own = changed && OwnChangeIn(fresh_);
    // Before an operation, a change that is not the program's own (a mark, a name, a value set in
    // a node not linked yet) goes with the operation's step, whose walk finds it again.
    if (beforeOperation && !own) return;
    if (!changed && !unsynced_) return;
    Adopt();
    if (own) {
        record_.hasWords = true;
        record_.words = {ListOperation::changed, 0, 0};
        KeepRecord(keeping_ ? console::RecordListStep(console::StepKind::listChanged) : -1);
        return;
    }
    // The next step, one of the console's own, has it in its picture.
    KeepRecord(static_cast<std::int64_t>(console::NextStepNumber()));
}

void ListRecorder::CatchUp(bool atEnd) {
    if (failed_) return;
    walkCredit_ = std::min(walkCredit_ + kWalkCreditPerStep, kMostWalkCredit);
    auto cost = state_.chainNodes.size() + state_.scalars.live;
    bool walk =
        Small() || atEnd || notes_->handles.size() != state_.chains.size() || walkCredit_ >= cost;
    if (walk) {
        if (!Small() && !atEnd) walkCredit_ -= std::min<std::size_t>(walkCredit_, cost);
        CatchUpByWalk(false);
        return;
    }
    // Only what the notes say may have changed: names.
    before_ = state_.scalars;
    if (!TakeNotes()) return;
    if (unsynced_ || !(before_ == state_.scalars)) {
        record_.Clear();
        record_.hasScalars = true;
        record_.scalars = state_.scalars;
        KeepRecord(static_cast<std::int64_t>(console::NextStepNumber()));
    }
}

void ListRecorder::Before() {
    if (!failed_ && Small()) CatchUpByWalk(true);
}

template <typename Delta>
void ListRecorder::AfterOperation(StepWords words, Delta delta) {
    if (failed_) return;
    before_ = state_.scalars;
    knownChains_ = state_.chains.size();
    record_.Clear();
    bool worked = !Small() && notes_->handles.size() == state_.chains.size() && delta();
    if (!worked) {
        if (!WalkNow()) return;
        record_.Clear();
        if (!RecordDifference(state_, fresh_, seen_, record_)) {
            failed_ = true;
            return;
        }
        Adopt();
    } else {
        SetFocus();
        record_.hasScalars = !(before_ == state_.scalars);
        record_.scalars = state_.scalars;
        record_.hasChains = record_.hasChains || !record_.edits.empty();
        record_.chainCount = state_.chains.size();
    }
    record_.hasWords = true;
    record_.words = words;
    KeepRecord(keeping_ ? console::RecordListStep(console::StepKind::list) : -1);
}

// ---- Changes worked out from an operation ----

bool ListRecorder::TakeNotes() {
    auto names = std::move(state_.names);
    seen_.Clear();
    bool taken = CaptureNotes(state_, seen_, *notes_, numbers_);
    bool renamed = state_.names.size() != names.size() ||
                   (!names.empty() && std::memcmp(names.data(), state_.names.data(),
                                                  names.size() * sizeof(ChainName)) != 0);
    if (renamed) record_.hasNames = record_.names.CopyFrom(state_.names);
    for (const auto& value : seen_) {
        if (value.node < state_.values.size() && state_.values[value.node] == value.value) continue;
        taken = taken && SetValue(state_, value.node, value.value) && record_.values.Push(value);
    }
    if (!taken) failed_ = true;
    return taken;
}

std::optional<std::size_t> ListRecorder::ChainOf(const List& list) const {
    for (std::size_t index = 0; index < notes_->handles.size(); ++index) {
        if (notes_->handles[index].handle == &list) return index;
    }
    return std::nullopt;
}

std::optional<Place> ListRecorder::FindNode(std::uint32_t node) const {
    if (Membership(node) == 0) return std::nullopt;
    for (std::size_t chain = 0; chain < state_.chains.size(); ++chain) {
        const auto& header = state_.chains[chain];
        const auto* nodes = ChainNodesOf(state_, chain);
        if (header.length > 0 && nodes[header.length - 1] == node)
            return Place{chain, header.length - 1};
        auto found = std::find(nodes, nodes + header.length, node);
        if (found != nodes + header.length)
            return Place{chain, static_cast<std::size_t>(found - nodes)};
    }
    return std::nullopt;
}

bool ListRecorder::AddToChain(std::size_t chain, std::size_t position, std::uint32_t node) {
    ChainEdit edit{chain, position, 0, record_.inserted.size(), 1};
    auto& header = state_.chains[chain];
    if (!record_.inserted.Push(node) || !record_.edits.Push(edit) ||
        !state_.chainNodes.Insert(header.start + position, &node, 1))
        return false;
    ++header.length;
    for (auto later = chain + 1; later < state_.chains.size(); ++later)
        ++state_.chains[later].start;
    SetMembership(node, +1);
    return true;
}

bool ListRecorder::TakeFromChainEnd(std::size_t chain) {
    auto& header = state_.chains[chain];
    ChainEdit edit{chain, header.length - 1, 1, record_.inserted.size(), 0};
    if (!record_.edits.Push(edit)) return false;
    auto at = header.start + header.length - 1;
    SetMembership(state_.chainNodes[at], -1);
    state_.chainNodes.Erase(at, 1);
    --header.length;
    for (auto later = chain + 1; later < state_.chains.size(); ++later)
        --state_.chains[later].start;
    return true;
}

bool ListRecorder::UnreachableNamed(std::size_t live, std::size_t reachable) const {
    return live - reachable == state_.scalars.unreachableCount;
}

bool ListRecorder::DropUnreachable(std::uint32_t node) {
    auto& scalars = state_.scalars;
    auto* end = scalars.unreachable + scalars.unreachableCount;
    auto* found = std::find(scalars.unreachable, end, node);
    if (found == end) return false;
    std::copy(found + 1, end, found);
    --scalars.unreachableCount;
    scalars.unreachable[scalars.unreachableCount] = 0;
    return true;
}

bool ListRecorder::IsRecent(std::uint32_t node) const {
    auto count = std::min<std::size_t>(recentCount_, kRecentAllocations - 1);
    for (std::size_t back = 1; back <= count; ++back) {
        if (recent_[(recentCount_ - back) % kRecentAllocations] == node) return true;
    }
    return false;
}

// The node the picture centres on, as the walk finds it: the one the last step added, else the
// one allocated since, where a chain holds it.
void ListRecorder::SetFocus() {
    std::uint32_t focus = 0;
    if (IsLiveNode(notes_->added)) {
        focus = NumberOf(numbers_, notes_->added);
    } else if (IsLiveNode(notes_->fresh)) {
        focus = NumberOf(numbers_, notes_->fresh);
    }
    auto place = focus == 0 ? std::nullopt : FindNode(focus);
    state_.scalars.focusChain = place ? place->chain : 0;
    state_.scalars.focusPosition = place ? place->position + 1 : 0;
}

bool ListRecorder::TakeValue(std::uint32_t number, const ListNode* node) {
    SeenValue value{number, node->info};
    return SetValue(state_, number, value.value) && record_.values.Push(value);
}

bool ListRecorder::DeltaAllocated(const ListNode* node, std::uint32_t number) {
    auto& scalars = state_.scalars;
    bool namedBefore = NamesUnreachable(scalars);
    if (namedBefore && !UnreachableNamed(scalars.live, scalars.reachable)) return false;
    // The walk names the newest allocations first: those named stay in their order, the new one
    // before them, so long as all of them are among the newest.
    for (std::size_t at = 0; at < scalars.unreachableCount; ++at) {
        if (!IsRecent(scalars.unreachable[at])) return false;
    }
    bool anyBefore = scalars.live > scalars.reachable;
    scalars.live = theLiveNodes.count;
    if (NamesUnreachable(scalars)) {
        if ((anyBefore && !namedBefore) || scalars.unreachableCount >= kUnreachableNamed)
            return false;
        std::copy_backward(scalars.unreachable, scalars.unreachable + scalars.unreachableCount,
                           scalars.unreachable + scalars.unreachableCount + 1);
        scalars.unreachable[0] = number;
        ++scalars.unreachableCount;
    } else {
        scalars.unreachableCount = 0;
    }
    return TakeValue(number, node) && TakeNotes();
}

bool ListRecorder::DeltaAppended(const List& list, const ListNode* node) {
    auto chain = ChainOf(list);
    auto& scalars = state_.scalars;
    auto number = NumberOf(numbers_, node);
    if (!chain || *chain >= state_.chains.size() || !scalars.complete || Membership(number) > 0 ||
        node->next != nullptr || state_.chains[*chain].end != ChainEnd::null ||
        state_.chainNodes.size() + state_.chains.size() > kWalkSteps)
        return false;
    bool namedBefore = NamesUnreachable(scalars);
    if (namedBefore && !UnreachableNamed(scalars.live, scalars.reachable)) return false;
    const auto& header = state_.chains[*chain];
    if (header.length == 0) {
        if (!AddToChain(*chain, 0, number)) return false;
    } else {
        // Every chain that ended in the same last node goes on to the new one.
        auto last = ChainNodesOf(state_, *chain)[header.length - 1];
        for (std::size_t other = 0; other < state_.chains.size(); ++other) {
            const auto& ending = state_.chains[other];
            if (ending.end == ChainEnd::null && ending.length > 0 &&
                ChainNodesOf(state_, other)[ending.length - 1] == last &&
                !AddToChain(other, ending.length, number))
                return false;
        }
    }
    ++scalars.reachable;
    if (namedBefore) DropUnreachable(number);
    if (!NamesUnreachable(scalars)) scalars.unreachableCount = 0;
    return TakeValue(number, node) && TakeNotes();
}

bool ListRecorder::DeltaInserted(const ListNode* node, const ListNode* after) {
    auto& scalars = state_.scalars;
    auto number = NumberOf(numbers_, node);
    auto anchor = NumberOf(numbers_, after);
    if (!scalars.complete || Membership(number) > 0 || Membership(anchor) == 0 ||
        state_.chainNodes.size() + state_.chains.size() > kWalkSteps)
        return false;
    bool namedBefore = NamesUnreachable(scalars);
    if (namedBefore && !UnreachableNamed(scalars.live, scalars.reachable)) return false;
    // Every chain that holds the anchor holds the new node behind it.
    for (std::size_t chain = 0; chain < state_.chains.size(); ++chain) {
        const auto& header = state_.chains[chain];
        const auto* nodes = ChainNodesOf(state_, chain);
        if (header.length == 0) continue;
        std::size_t at =
            nodes[header.length - 1] == anchor
                ? header.length - 1
                : static_cast<std::size_t>(std::find(nodes, nodes + header.length, anchor) - nodes);
        if (at == header.length) continue;
        if (header.end != ChainEnd::null || !AddToChain(chain, at + 1, number)) return false;
    }
    ++scalars.reachable;
    if (namedBefore) DropUnreachable(number);
    if (!NamesUnreachable(scalars)) scalars.unreachableCount = 0;
    return TakeValue(number, node) && TakeNotes();
}

bool ListRecorder::DeltaRemoved(const List& list, const ListNode* node) {
    auto chain = ChainOf(list);
    auto& scalars = state_.scalars;
    auto number = NumberOf(numbers_, node);
    if (!chain || *chain >= state_.chains.size() || !scalars.complete) return false;
    const auto& header = state_.chains[*chain];
    if (header.end != ChainEnd::null || header.length == 0 ||
        ChainNodesOf(state_, *chain)[header.length - 1] != number)
        return false;
    bool namedBefore = NamesUnreachable(scalars);
    for (std::size_t other = 0; other < state_.chains.size(); ++other) {
        const auto& ending = state_.chains[other];
        if (ending.end == ChainEnd::null && ending.length > 0 &&
            ChainNodesOf(state_, other)[ending.length - 1] == number && !TakeFromChainEnd(other))
            return false;
    }
    if (Membership(number) > 0) return false;
    --scalars.reachable;
    if (NamesUnreachable(scalars)) {
        if ((namedBefore && scalars.unreachableCount > 0) || scalars.live - scalars.reachable != 1)
            return false;
        scalars.unreachable[0] = number;
        scalars.unreachableCount = 1;
    } else {
        scalars.unreachableCount = 0;
    }
    return TakeValue(number, node) && TakeNotes();
}

bool ListRecorder::DeltaReleased(const ListNode* node) {
    auto& scalars = state_.scalars;
    auto number = NumberOf(numbers_, node);
    if (Membership(number) > 0) return false;  // a chain now ends in a broken link
    bool namedBefore = NamesUnreachable(scalars);
    if (namedBefore) {
        if (Holds(scalars, number)) {
            if (!UnreachableNamed(scalars.live, scalars.reachable)) return false;
            DropUnreachable(number);
        } else if (UnreachableNamed(scalars.live, scalars.reachable)) {
            return false;  // neither reached nor unreachable: the record has lost it
        }
    }
    scalars.live = theLiveNodes.count;
    if (NamesUnreachable(scalars) && !namedBefore) return false;
    if (!NamesUnreachable(scalars)) scalars.unreachableCount = 0;
    return TakeNotes();
}

bool ListRecorder::DeltaEmptied(const List& list) {
    auto chain = ChainOf(list);
    if (!chain || *chain >= state_.chains.size()) return false;
    const auto& header = state_.chains[*chain];
    return header.length == 0 && header.end == ChainEnd::null && TakeNotes();
}

void ListRecorder::Allocated(const ListNode* node) {
    auto number = NumberNewNode(numbers_, node);
    if (number == 0) failed_ = true;
    AfterOperation({ListOperation::allocated, 0, 0}, [&] { return DeltaAllocated(node, number); });
    recent_[recentCount_++ % kRecentAllocations] = number;
}

void ListRecorder::Released(const ListNode* node) {
    AfterOperation({ListOperation::released, node->info, 0}, [&] { return DeltaReleased(node); });
    ForgetNode(numbers_, node);
}

void ListRecorder::Emptied(const List& list) {
    AfterOperation({ListOperation::emptied, 0, 0}, [&] { return DeltaEmptied(list); });
}

void ListRecorder::Appended(const List& list, const ListNode* node) {
    AfterOperation({ListOperation::appended, node->info, 0},
                   [&] { return DeltaAppended(list, node); });
}

void ListRecorder::Removed(const List& list, const ListNode* node) {
    AfterOperation({ListOperation::removed, node->info, 0},
                   [&] { return DeltaRemoved(list, node); });
}

void ListRecorder::Inserted(const ListNode* node, const ListNode* after) {
    AfterOperation({ListOperation::inserted, node->info, after->info},
                   [&] { return DeltaInserted(node, after); });
}

[[gnu::noinline]] void BeforeListOperation(ListRecorder& recorder) {
    recorder.Before();
}

[[gnu::noinline]] void RecordAllocated(ListRecorder& recorder, const ListNode* node) {
    recorder.Allocated(node);
}

[[gnu::noinline]] void RecordReleased(ListRecorder& recorder, const ListNode* node) {
    recorder.Released(node);
}

[[gnu::noinline]] void RecordEmptied(ListRecorder& recorder, const List& list) {
    recorder.Emptied(list);
}

[[gnu::noinline]] void RecordAppended(ListRecorder& recorder, const List& list,
                                      const ListNode* node) {
    recorder.Appended(list, node);
}

[[gnu::noinline]] void RecordRemoved(ListRecorder& recorder, const List& list,
                                     const ListNode* node) {
    recorder.Removed(list, node);
}

[[gnu::noinline]] void RecordInserted(ListRecorder& recorder, const ListNode* node,
                                      const ListNode* after) {
    recorder.Inserted(node, after);
}

void OfferListRecorder() {
    // Made at the first offer, which may come while static objects are made.
    static auto& recorder = *new ListRecorder;
    console::ProvidePictureRecorder(&recorder);
}
