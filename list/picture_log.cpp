/*
 * Keeps the history of a list's pictures as one run of bytes and plays it back to a chosen step.
 * Add appends each record as its changes since the record before, and now and then a keyframe that
 * holds the whole state, so that a seek need not start at the beginning. SeekTo picks the keyframe
 * at or before the step and lets DecodeNext decode and apply records until the step is reached;
 * pictures and descriptions are read from what it leaves. Writer and reader each remember the last
 * scalars and step, and the differences come out right only while the two agree.
 */
#include "picture_log.hpp"

#include <algorithm>
#include <cstring>
#include <string>

using console::JsonValue;
using console::PutNumber;
using console::PutSigned;
using console::RecordBytes;
using console::RecordReader;
using console::RecordText;

namespace {

// A keyframe comes once the records since the last one hold four times the bytes it did (and at
// least this many), or would take this much work to apply: a moved node number is one.
constexpr std::size_t kKeyframeGapShare = 4;
// A keyframe of 500 bytes would be due again after 2000 by its share, so this floor holds the next
// one back until 4096; one of 2000 bytes waits for 8000.
constexpr std::size_t kLeastKeyframeGap = 4096;
// Bounds the replay time that the byte count misses: an edit at the front of 10,000 node numbers
// takes a few bytes but moves them all, so about 210 such records bring a keyframe.
constexpr std::size_t kMostWorkBetweenKeyframes = std::size_t{1} << 21;

// The parts a record holds, as bits of its first number.
constexpr unsigned kWhole = 1;
// The flags add up, so a record with words and chains starts with 2 + 16 = 18. Encode and Decode
// must handle the parts in one and the same order, since nothing else in the bytes marks where a
// part starts.
constexpr unsigned kWords = 2;
constexpr unsigned kScalars = 4;
constexpr unsigned kNames = 8;
constexpr unsigned kChains = 16;
constexpr unsigned kValues = 32;

// ---- Applying and comparing records ----

// Makes the state hold `count` chains: new ones are empty, ones beyond it go with their nodes.
bool SetChainCount(PictureState& state, std::size_t count) {
    // The chains' nodes lie one chain after another in a single array, so the last chain's nodes
    // are at its end, and dropping them leaves the starts of the other chains right.
    while (state.chains.size() > count) {
        const auto& last = state.chains.back();
        state.chainNodes.Erase(last.start, last.length);
        state.chains.Erase(state.chains.size() - 1, 1);
    }
    while (state.chains.size() < count) {
        if (!state.chains.Push({state.chainNodes.size(), 0, 0, ChainEnd::null})) return false;
    }
    return true;
}

// Replaces `erase` nodes at a position of one chain by a run of the record's inserted nodes. The
// bounds are checked before anything changes, but a failed insert leaves the state half edited;
// SeekTo then starts again from a keyframe, which clears it.
bool ApplyEdit(PictureState& state, const PictureRecord& record, const ChainEdit& edit) {
    if (edit.chain >= state.chains.size() || edit.from + edit.count > record.inserted.size())
        return false;
    auto& header = state.chains[edit.chain];
    // The position is tested first, so that the subtraction after it cannot wrap below zero.
    if (edit.position > header.length || edit.erase > header.length - edit.position) return false;
    auto at = header.start + edit.position;
    state.chainNodes.Erase(at, edit.erase);
    if (!state.chainNodes.Insert(at, record.inserted.data() + edit.from, edit.count)) return false;
    header.length = header.length - edit.erase + edit.count;
    // The chains behind move along with the shared array. With starts 0 and 3, an edit of the
    // first chain that erases one node and inserts two puts the second chain's start at 3 - 1 + 2
    // = 4.
    for (auto later = edit.chain + 1; later < state.chains.size(); ++later)
        state.chains[later].start = state.chains[later].start - edit.erase + edit.count;
    return true;
}

void ClearState(PictureState& state) {
    state.scalars = {};
    state.names.Clear();
    state.chains.Clear();
    state.chainNodes.Clear();
    state.values.Clear();
}

// Compares raw bytes, so that a difference in a name's unused room counts as well; that merely
// writes the names once more. The test for empty arrays keeps a null pointer from memcmp, which
// may not be given one even for zero bytes.
bool SameNames(const QuietArray<ChainName>& one, const QuietArray<ChainName>& other) {
    return one.size() == other.size() &&
           (one.empty() ||
            std::memcmp(one.data(), other.data(), one.size() * sizeof(ChainName)) == 0);
}

// A node past the end of the array has no value yet, so callers need not care how far the array
// has grown.
std::int32_t ValueOf(const PictureState& state, std::uint32_t node) {
    return node < state.values.size() ? state.values[node] : kUnknownValue;
}

// The one edit that makes chain `chain` of `before` into that of `after`: the nodes between
// their common start and their common end.
bool ChainDifference(const PictureState& before, const PictureState& after, std::size_t chain,
                     PictureRecord& record) {
    // A chain that `before` lacks counts as an empty one: with the length zero neither loop below
    // reads through the null pointer, and the whole chain becomes an insertion.
    const std::uint32_t* old = nullptr;
    std::size_t oldLength = 0;
    if (chain < before.chains.size()) {
        old = ChainNodesOf(before, chain);
        oldLength = before.chains[chain].length;
    }
    const auto* fresh = ChainNodesOf(after, chain);
    auto freshLength = after.chains[chain].length;
    std::size_t head = 0;
    while (head < oldLength && head < freshLength && old[head] == fresh[head]) ++head;
    std::size_t tail = 0;
    // The tail may not reach into the common head. From 7 7 to 7 7 7 the head is 2 and the tail
    // must stay 0, giving one insertion; a tail counted freely would make the lengths below wrap.
    while (tail < oldLength - head && tail < freshLength - head &&
           old[oldLength - 1 - tail] == fresh[freshLength - 1 - tail])
        ++tail;
    auto erase = oldLength - head - tail;
    auto count = freshLength - head - tail;
    if (erase == 0 && count == 0) return true;
    // The edit is made before the nodes are appended, as `from` is the size of the inserted nodes
    // up to then. From 1 2 3 4 to 1 2 5 4 it says: at position 2 erase 1, insert 1.
    ChainEdit edit{chain, head, erase, record.inserted.size(), count};
    return record.inserted.Append(fresh + head, count) && record.edits.Push(edit);
}

bool SameEnding(const ChainHeader& one, const ChainHeader& other) {
    return one.end == other.end && one.cycleTo == other.cycleTo;
}

}  // namespace

// Leaves `step` as it was; whoever fills the record next has to set it, as Decode and
// PictureLog::Add do.
void PictureRecord::Clear() {
    whole = hasWords = hasScalars = hasNames = hasChains = false;
    words = {};
    scalars = {};
    chainCount = 0;
    names.Clear();
    edits.Clear();
    inserted.Clear();
    endings.Clear();
    values.Clear();
}

// The order matters: a whole record clears the state first, and the chain count is set before the
// edits and endings, which may name chains that are new. After a false return the state may be
// partly changed.
bool ApplyRecord(PictureState& state, const PictureRecord& record) {
    if (record.whole) ClearState(state);
    if (record.hasScalars) state.scalars = record.scalars;
    if (record.hasNames && !state.names.CopyFrom(record.names)) return false;
    if (record.hasChains) {
        if (!SetChainCount(state, record.chainCount)) return false;
        for (const auto& edit : record.edits) {
            if (!ApplyEdit(state, record, edit)) return false;
        }
        for (const auto& ending : record.endings) {
            if (ending.chain >= state.chains.size()) return false;
            state.chains[ending.chain].end = ending.end;
            state.chains[ending.chain].cycleTo = ending.cycleTo;
        }
    }
    for (const auto& seen : record.values) {
        if (!SetValue(state, seen.node, seen.value)) return false;
    }
    return true;
}

// Appends to the record without clearing it, so it has to come in clear; step, words and the whole
// flag are the caller's to set. `seen` holds the candidate values, of which those that differ from
// `before` are kept.
bool RecordDifference(const PictureState& before, const PictureState& after,
                      const QuietArray<SeenValue>& seen, PictureRecord& record) {
    record.hasScalars = !(before.scalars == after.scalars);
    record.scalars = after.scalars;
    record.hasNames = !SameNames(before.names, after.names);
    if (record.hasNames && !record.names.CopyFrom(after.names)) return false;
    record.chainCount = after.chains.size();
    for (std::size_t chain = 0; chain < after.chains.size(); ++chain) {
        if (!ChainDifference(before, after, chain, record)) return false;
        bool known = chain < before.chains.size();
        const auto& header = after.chains[chain];
        // The ending of a new chain is written whatever it is, since there is nothing to compare
        // it with.
        if ((!known || !SameEnding(before.chains[chain], header)) &&
            !record.endings.Push({chain, header.end, header.cycleTo}))
            return false;
    }
    // The count is compared by itself because a chain that vanished leaves neither an edit nor an
    // ending: going from three chains to two may change nothing else.
    record.hasChains = record.chainCount != before.chains.size() || !record.edits.empty() ||
                       !record.endings.empty();
    for (const auto& value : seen) {
        if (ValueOf(before, value.node) != value.value && !record.values.Push(value)) return false;
    }
    return true;
}

// Describes the state as a change from nothing, which ApplyRecord can replay onto a cleared state.
// Like RecordDifference it expects a clear record and leaves step and words to the caller.
bool RecordWhole(const PictureState& state, PictureRecord& record) {
    record.whole = true;
    record.hasScalars = true;
    record.scalars = state.scalars;
    record.hasNames = true;
    if (!record.names.CopyFrom(state.names)) return false;
    record.hasChains = true;
    record.chainCount = state.chains.size();
    for (std::size_t chain = 0; chain < state.chains.size(); ++chain) {
        const auto& header = state.chains[chain];
        if (header.length > 0) {
            // Position 0 with nothing to erase suits the empty chain that SetChainCount has just
            // made; a chain without nodes needs no edit at all.
            ChainEdit edit{chain, 0, 0, record.inserted.size(), header.length};
            if (!record.inserted.Append(ChainNodesOf(state, chain), header.length) ||
                !record.edits.Push(edit))
                return false;
        }
        if (!record.endings.Push({chain, header.end, header.cycleTo})) return false;
    }
    for (std::uint32_t node = 0; node < state.values.size(); ++node) {
        if (state.values[node] != kUnknownValue && !record.values.Push({node, state.values[node]}))
            return false;
    }
    return true;
}

// ---- Records as bytes ----

namespace {

// The unsigned subtraction wraps and the cast turns it into a signed change: from 5 to 3 gives -2
// with a 64-bit size_t. The reader adds it back with the same wrapping.
bool PutDifference(RecordBytes& bytes, std::size_t value, std::size_t before) {
    return PutSigned(bytes, static_cast<long long>(value - before));
}

// These bits are part of the byte format: TakeScalars tests the same ones, so a change here needs
// the same change there.
unsigned char FlagsOf(const PictureScalars& scalars) {
    return static_cast<unsigned char>((scalars.takenOff ? 1 : 0) |
                                      (scalars.takenOffReleased ? 2 : 0) |
                                      (scalars.takenOffLive ? 4 : 0) | (scalars.complete ? 8 : 0) |
                                      (scalars.takenOffReached ? 16 : 0));
}

// The scalars' numbers, each as its change since the record before; only those that changed are
// written, a bit for each in a mask before them.
constexpr int kScalarNumbers = 9;

// An index here is also the number's bit in the mask and its place in the bytes, so SetNumbers
// must keep the same order. The narrower fields are widened so that one loop can treat all nine
// alike.
void NumbersOf(const PictureScalars& scalars, std::size_t (&numbers)[kScalarNumbers]) {
    numbers[0] = scalars.added;
    numbers[1] = scalars.anchor;
    numbers[2] = scalars.takenOffNode;
    numbers[3] = scalars.allocated;
    numbers[4] = scalars.released;
    numbers[5] = scalars.reachable;
    numbers[6] = scalars.live;
    numbers[7] = scalars.focusChain;
    numbers[8] = scalars.focusPosition;
}

void SetNumbers(PictureScalars& scalars, const std::size_t (&numbers)[kScalarNumbers]) {
    scalars.added = static_cast<std::uint32_t>(numbers[0]);
    scalars.anchor = static_cast<std::uint32_t>(numbers[1]);
    scalars.takenOffNode = static_cast<std::uint32_t>(numbers[2]);
    scalars.allocated = numbers[3];
    scalars.released = numbers[4];
    scalars.reachable = numbers[5];
    scalars.live = numbers[6];
    scalars.focusChain = numbers[7];
    scalars.focusPosition = numbers[8];
}

bool PutScalars(RecordBytes& bytes, const PictureScalars& scalars, const PictureScalars& before) {
    std::size_t numbers[kScalarNumbers];
    std::size_t previous[kScalarNumbers];
    NumbersOf(scalars, numbers);
    NumbersOf(before, previous);
    unsigned mask = 0;
    // If just allocated (index 3) and live (index 6) changed, the mask is 8 + 64 = 72 and two
    // differences follow it.
    for (int at = 0; at < kScalarNumbers; ++at) mask |= numbers[at] != previous[at] ? 1u << at : 0;
    bool ok = bytes.Push(static_cast<unsigned char>(scalars.step)) &&
              bytes.Push(FlagsOf(scalars)) && PutNumber(bytes, mask) &&
              PutSigned(bytes, scalars.takenOffInfo);
    for (int at = 0; ok && at < kScalarNumbers; ++at) {
        if ((mask & (1u << at)) != 0) ok = PutDifference(bytes, numbers[at], previous[at]);
    }
    ok = ok && bytes.Push(scalars.unreachableCount);
    // Unreachable nodes are written relative to `added` of this same record, not of the one
    // before: node 7 with `added` 9 becomes -2.
    for (std::size_t at = 0; ok && at < scalars.unreachableCount; ++at)
        ok = PutDifference(bytes, scalars.unreachable[at], scalars.added);
    return ok;
}

// Reads what PutScalars wrote, in the same order. `before` must be the scalars the writer compared
// with, or each changed number comes out shifted.
void TakeScalars(RecordReader& reader, PictureScalars& scalars, const PictureScalars& before) {
    scalars.step = static_cast<ListStep>(reader.Byte());
    auto flags = reader.Byte();
    scalars.takenOff = (flags & 1) != 0;
    scalars.takenOffReleased = (flags & 2) != 0;
    scalars.takenOffLive = (flags & 4) != 0;
    scalars.complete = (flags & 8) != 0;
    scalars.takenOffReached = (flags & 16) != 0;
    auto mask = reader.Number();
    scalars.takenOffInfo = static_cast<std::int16_t>(reader.Signed());
    std::size_t numbers[kScalarNumbers];
    NumbersOf(before, numbers);
    for (int at = 0; at < kScalarNumbers; ++at) {
        if ((mask & (1u << at)) != 0) numbers[at] += static_cast<std::size_t>(reader.Signed());
    }
    // Has to come before the unreachable nodes are read, as they are counted from the new `added`.
    SetNumbers(scalars, numbers);
    // Capped at the room in the array, so that a larger byte cannot send later uses of the count
    // past its end.
    scalars.unreachableCount = std::min<std::uint8_t>(reader.Byte(), kUnreachableNamed);
    for (std::size_t at = 0; at < kUnreachableNamed; ++at) {
        scalars.unreachable[at] =
            at < scalars.unreachableCount
                ? static_cast<std::uint32_t>(scalars.added +
                                             static_cast<std::size_t>(reader.Signed()))
                : 0;
    }
}

// Each node is written as its distance from the one before, the first from 0: nodes 40 41 39
// become 40, 1, -2. The subtraction is done in long long so that it can go below zero.
bool PutNodes(RecordBytes& bytes, const std::uint32_t* nodes, std::size_t count) {
    std::uint32_t previous = 0;
    for (std::size_t at = 0; at < count; ++at) {
        if (!PutSigned(bytes, static_cast<long long>(nodes[at]) - previous)) return false;
        previous = nodes[at];
    }
    return true;
}

// On failure some of the record's bytes may already be appended; the caller cuts them off again,
// as PictureLog::Add does.
bool Encode(RecordBytes& bytes, const PictureRecord& record, const PictureScalars& before,
            std::size_t lastStep) {
    unsigned flags = (record.whole ? kWhole : 0) | (record.hasWords ? kWords : 0) |
                     (record.hasScalars ? kScalars : 0) | (record.hasNames ? kNames : 0) |
                     (record.hasChains ? kChains : 0) | (!record.values.empty() ? kValues : 0);
    // A whole record gives its step outright, others the distance from the last: after step 12,
    // step 15 is written as 3. A keyframe can thus be read with no knowledge of what stands before
    // it.
    bool ok = PutNumber(bytes, flags) &&
              PutNumber(bytes, record.whole ? record.step : record.step - lastStep);
    if (ok && record.hasWords) {
        ok = bytes.Push(static_cast<unsigned char>(record.words.operation)) &&
             PutSigned(bytes, record.words.value) && PutSigned(bytes, record.words.anchorValue);
    }
    // Whole records count their scalars from this default value instead of the previous record's,
    // for the same independence; Decode has a matching one.
    static const PictureScalars kNothing;
    if (ok && record.hasScalars)
        ok = PutScalars(bytes, record.scalars, record.whole ? kNothing : before);
    if (ok && record.hasNames) {
        ok = PutNumber(bytes, record.names.size());
        for (const auto& name : record.names) {
            ok = ok && PutNumber(bytes, name.handle) && bytes.Push(name.length) &&
                 bytes.Append(reinterpret_cast<const unsigned char*>(name.text), name.length);
        }
    }
    if (ok && record.hasChains) {
        ok = PutNumber(bytes, record.chainCount) && PutNumber(bytes, record.edits.size());
        for (const auto& edit : record.edits) {
            ok = ok && PutNumber(bytes, edit.chain) && PutNumber(bytes, edit.position) &&
                 PutNumber(bytes, edit.erase) && PutNumber(bytes, edit.count) &&
                 PutNodes(bytes, record.inserted.data() + edit.from, edit.count);
        }
        ok = ok && PutNumber(bytes, record.endings.size());
        for (const auto& ending : record.endings) {
            ok = ok && PutNumber(bytes, ending.chain) &&
                 bytes.Push(static_cast<unsigned char>(ending.end)) &&
                 PutNumber(bytes, ending.cycleTo);
        }
    }
    // Values have no flag of their own in the record: the part is written when there are some, and
    // an empty one costs no bytes.
    if (ok && !record.values.empty()) {
        ok = PutNumber(bytes, record.values.size());
        std::uint32_t previous = 0;
        for (const auto& value : record.values) {
            ok = ok && PutSigned(bytes, static_cast<long long>(value.node) - previous) &&
                 PutSigned(bytes, value.value);
            previous = value.node;
        }
    }
    return ok;
}

// The flags and step of the record at `reader`, without taking them.
std::size_t StepAt(RecordReader reader, std::size_t lastStep) {
    auto flags = reader.Number();
    auto step = static_cast<std::size_t>(reader.Number());
    // Must work out the step exactly as Decode does, as SeekTo decides by it whether to decode the
    // record at all.
    return (flags & kWhole) != 0 ? step : lastStep + step;
}

// `before` may not be part of `record`, which is cleared before the scalars are read. On a false
// return the reader may stand in the middle of a record.
bool Decode(RecordReader& reader, PictureRecord& record, const PictureScalars& before,
            std::size_t lastStep) {
    record.Clear();
    auto flags = reader.Number();
    record.whole = (flags & kWhole) != 0;
    auto step = static_cast<std::size_t>(reader.Number());
    record.step = record.whole ? step : lastStep + step;
    record.hasWords = (flags & kWords) != 0;
    if (record.hasWords) {
        record.words.operation = static_cast<ListOperation>(reader.Byte());
        record.words.value = static_cast<std::int32_t>(reader.Signed());
        record.words.anchorValue = static_cast<std::int32_t>(reader.Signed());
    }
    static const PictureScalars kNothing;
    record.hasScalars = (flags & kScalars) != 0;
    if (record.hasScalars) TakeScalars(reader, record.scalars, record.whole ? kNothing : before);
    record.hasNames = (flags & kNames) != 0;
    if (record.hasNames) {
        auto count = static_cast<std::size_t>(reader.Number());
        // The test for the end stops the loop when the bytes run out, however large the count that
        // was read.
        for (unsigned long long at = 0; at < count && !reader.AtEnd(); ++at) {
            ChainName name;
            name.handle = static_cast<std::size_t>(reader.Number());
            name.length = std::min<std::uint8_t>(reader.Byte(), kNameRoom);
            for (std::size_t i = 0; i < name.length; ++i)
                name.text[i] = static_cast<char>(reader.Byte());
            if (!record.names.Push(name)) return false;
        }
    }
    record.hasChains = (flags & kChains) != 0;
    if (record.hasChains) {
        record.chainCount = static_cast<std::size_t>(reader.Number());
        auto edits = static_cast<std::size_t>(reader.Number());
        for (unsigned long long at = 0; at < edits && !reader.AtEnd(); ++at) {
            ChainEdit edit;
            edit.chain = static_cast<std::size_t>(reader.Number());
            edit.position = static_cast<std::size_t>(reader.Number());
            edit.erase = static_cast<std::size_t>(reader.Number());
            edit.count = static_cast<std::size_t>(reader.Number());
            // Not stored in the bytes: the nodes follow their edit, so each run begins where the
            // inserted nodes end so far.
            edit.from = record.inserted.size();
            // A node number takes at least a byte, so a count above the bytes left cannot be right
            // and is turned down before room is made for it. The reserved room is also why the
            // pushes below go unchecked.
            if (edit.count > reader.size - reader.at ||
                !record.inserted.Reserve(edit.from + edit.count))
                return false;
            long long previous = 0;
            for (std::size_t node = 0; node < edit.count; ++node) {
                previous += reader.Signed();
                record.inserted.Push(static_cast<std::uint32_t>(previous));
            }
            if (!record.edits.Push(edit)) return false;
        }
        auto endings = static_cast<std::size_t>(reader.Number());
        for (unsigned long long at = 0; at < endings && !reader.AtEnd(); ++at) {
            ChainEnding ending;
            ending.chain = static_cast<std::size_t>(reader.Number());
            // Bytes above 3 are taken as 3, which keeps the stored ending in the range 0 to 3.
            ending.end = static_cast<ChainEnd>(std::min<unsigned char>(reader.Byte(), 3));
            ending.cycleTo = static_cast<std::size_t>(reader.Number());
            if (!record.endings.Push(ending)) return false;
        }
    }
    if ((flags & kValues) != 0) {
        auto count = static_cast<std::size_t>(reader.Number());
        long long previous = 0;
        for (unsigned long long at = 0; at < count && !reader.AtEnd(); ++at) {
            previous += reader.Signed();
            auto value = static_cast<std::int32_t>(reader.Signed());
            if (!record.values.Push({static_cast<std::uint32_t>(previous), value})) return false;
        }
    }
    return true;
}

// The work of applying a record to the state after it: the node numbers its edits move.
std::size_t WorkOf(const PictureRecord& record, const PictureState& state) {
    // Starts at one so that even a record without edits brings the next keyframe nearer. An edit
    // that inserts 2 nodes at place 10 of an array of 100 adds 2 + 90.
    std::size_t work = 1;
    for (const auto& edit : record.edits) {
        std::size_t at = edit.chain < state.chains.size()
                             ? state.chains[edit.chain].start + edit.position
                             : state.chainNodes.size();
        work += edit.count +
                (state.chainNodes.size() - std::min<std::size_t>(at, state.chainNodes.size()));
    }
    return work;
}

}  // namespace

// ---- The log ----

bool PictureLog::Add(const PictureRecord& record, const PictureState& state) {
    // The first record has to be a keyframe, since there is nothing for it to be a change from.
    // The limits are tested before writing, so the record that crosses one is still written as a
    // change.
    bool due = !any_ ||
               sinceKeyframe_ >= std::max(kKeyframeGapShare * keyframeBytes_, kLeastKeyframeGap) ||
               workSinceKeyframe_ >= kMostWorkBetweenKeyframes;
    const PictureRecord* written = &record;
    // `state` must be the state after `record`, as the keyframe that stands in for the record is
    // made from it. A record that is whole already serves as the keyframe itself.
    if (due && !record.whole) {
        scratch_.Clear();
        if (!RecordWhole(state, scratch_)) return false;
        scratch_.step = record.step;
        scratch_.hasWords = record.hasWords;
        scratch_.words = record.words;
        written = &scratch_;
    }
    auto start = bytes_.size();
    // Room for the keyframe is reserved before its bytes are written, so that the push below needs
    // no check and no keyframe's bytes stay without an entry. On failure the bytes are cut back
    // and the counters stay untouched.
    if ((written->whole && !keyframes_.Reserve(keyframes_.size() + 1)) ||
        !Encode(bytes_, *written, lastScalars_, lastStep_)) {
        bytes_.Resize(start);
        return false;
    }
    auto size = bytes_.size() - start;
    if (written->whole) {
        keyframes_.Push({written->step, start});
        keyframeBytes_ = size;
        sinceKeyframe_ = 0;
        workSinceKeyframe_ = 0;
    } else {
        sinceKeyframe_ += size;
        workSinceKeyframe_ += WorkOf(*written, state);
    }
    // Without scalars in the record the old ones stay the base, just as the played state keeps its
    // own when a record brings none.
    if (written->hasScalars) lastScalars_ = written->scalars;
    lastStep_ = written->step;
    any_ = true;
    return true;
}

// Writing and playback are reset together: a playback position left from the old bytes would point
// into new ones. With `any_` false, the next record added becomes a keyframe.
void PictureLog::Reset() {
    bytes_.Release();
    keyframes_.Release();
    lastScalars_ = {};
    lastStep_ = 0;
    any_ = false;
    sinceKeyframe_ = keyframeBytes_ = 0;
    workSinceKeyframe_ = 0;
    ResetState(played_);
    last_.Clear();
    next_ = 0;
    playing_ = false;
    playedStep_ = 0;
    ResetState(readState_);
    arena_.clear();
    arena_.shrink_to_fit();
}

// Counts the records and the keyframe index, not the played state, the scratch record or the
// arena.
std::size_t PictureLog::BytesKept() const {
    return bytes_.BytesHeld() + keyframes_.BytesHeld();
}

// Decodes against the played scalars before ApplyRecord replaces them. `next_` and `playedStep_`
// move on only after both succeed, though the played state may by then be partly changed, so
// SeekTo stops trusting it.
bool PictureLog::DecodeNext() {
    RecordReader reader{bytes_.data(), bytes_.size(), next_};
    if (!Decode(reader, last_, played_.scalars, playedStep_) || !ApplyRecord(played_, last_))
        return false;
    next_ = reader.at;
    playedStep_ = last_.step;
    return true;
}

bool PictureLog::SeekTo(std::size_t step) {
    // Finds the first keyframe after the step; the one before it is wanted. With keyframes at 0,
    // 40 and 90, step 60 finds 90 and steps back to 40. This relies on records being added in
    // order of their steps.
    auto keyframe =
        std::upper_bound(keyframes_.begin(), keyframes_.end(), step,
                         [](std::size_t at, const Keyframe& frame) { return at < frame.step; });
    if (keyframe == keyframes_.begin()) {
        ClearState(played_);
        playing_ = false;
        return false;
    }
    --keyframe;
    // Going on from the played state pays when it is not past the step and has already passed that
    // keyframe: from 45 to 60 it goes on, from 30 it jumps to 40. Going back means a restart,
    // since records cannot be undone.
    bool onward = playing_ && playedStep_ <= step && next_ > keyframe->at;
    if (!onward) {
        next_ = keyframe->at;
        playing_ = DecodeNext();
        if (!playing_) return false;
    }
    // Stops before the first record beyond the step, so a step between two records shows the
    // earlier one, and of several records with the same step the last one counts.
    while (next_ < bytes_.size() &&
           StepAt(RecordReader{bytes_.data(), bytes_.size(), next_}, playedStep_) <= step) {
        if (!DecodeNext()) {
            playing_ = false;
            return false;
        }
    }
    return true;
}

// A step before the first keyframe gives the picture of an empty state, as SeekTo clears it in
// that case.
console::ChainPicture PictureLog::PictureAt(std::uint64_t step, std::size_t boxes) {
    SeekTo(static_cast<std::size_t>(step));
    return PictureOfState(played_, boxes, arena_);
}

std::string PictureLog::DescriptionOf(std::uint64_t step) {
    // The played step must match exactly, or a step without a record would get the words of an
    // earlier one. Asking after PictureAt for the same step decodes nothing again.
    if (SeekTo(static_cast<std::size_t>(step)) && playedStep_ == step && last_.hasWords)
        return WordsOf(last_.words);
    return WordsOf({ListOperation::changed, 0, 0});
}

std::string WordsOf(const StepWords& words) {
    auto value = std::to_string(words.value);
    switch (words.operation) {
        case ListOperation::allocated:
            return "simpul baru dialokasi";
        case ListOperation::emptied:
            return "senarai dikosongkan";
        case ListOperation::appended:
            return value + " ditambahkan di akhir";
        case ListOperation::removed:
            return "simpul " + value + " diambil dari akhir";
        case ListOperation::inserted:
            return value + " disisipkan setelah " + std::to_string(words.anchorValue);
        case ListOperation::released:
            return "simpul " + value + " dilepas";
        case ListOperation::none:
        // Leaves the switch for the general wording below, which also catches an operation read
        // from a byte that matches none of the cases.
        case ListOperation::changed:
            break;
    }
    return "senarai berubah";
}
