// The list's part of a step in the record's file (docs/run-record-format.md): a record of the
// picture log as a JSON object, with the nodes by their numbers and every figure as it stands
// after the step, and back.
#include <string>

#include "picture_log.hpp"

using console::AppendJsonField;
using console::AppendJsonNumber;
using console::AppendJsonString;
using console::AppendText;
using console::JsonValue;
using console::RecordText;

namespace {

// Looked up by the value of a ListOperation, so the names stand in the order of the enum: released
// is 6 in both. The reader turns a name back into its operation by the same place, so a new
// operation goes into both lists at once.
constexpr const char* kOperationNames[] = {"none",    "allocated", "emptied",  "appended",
                                           "removed", "inserted",  "released", "changed"};
// Also looked up by the enum's value; its four names match the & 3 used in writing.
constexpr const char* kStepNames[] = {"none", "appended", "inserted", "removed"};
constexpr const char* kEndNames[] = {"null", "cycle", "broken", "cut"};

// Gives the place of `name` in a table, whose length the compiler takes from the array. A name
// that is not there gives 0, just as the first one does: an unknown operation or step is read as
// none, an unknown chain end as null.
template <std::size_t count>
std::size_t IndexNamed(const char* const (&names)[count], std::string_view name) {
    for (std::size_t index = 0; index < count; ++index) {
        if (name == names[index]) return index;
    }
    return 0;
}

// Puts its comma first, so it cannot write the first field of an object.
bool AppendBool(RecordText& text, std::string_view name, bool value) {
    return AppendText(text, ",") && AppendJsonString(text, name) &&
           AppendText(text, value ? ":true" : ":false");
}

// Writes the comma before each number but the first, and stops at the first append that fails.
// Numbers 4 and 9 give [4,9]; a count of 0 gives [] without reading `numbers`.
bool AppendNumbers(RecordText& text, const std::uint32_t* numbers, std::size_t count) {
    bool ok = AppendText(text, "[");
    for (std::size_t at = 0; ok && at < count; ++at)
        ok = (at == 0 || AppendText(text, ",")) && AppendJsonNumber(text, numbers[at]);
    return ok && AppendText(text, "]");
}

// Writes the figures in full rather than as a difference, so that the reader needs no earlier step
// to understand them. It starts with a comma because AppendRecord has already written "whole".
bool AppendScalars(RecordText& text, const PictureScalars& scalars) {
    bool ok =
        AppendText(text, ",\"figures\":{\"step\":") &&
        AppendJsonString(text, kStepNames[static_cast<int>(scalars.step) & 3]) &&
        AppendJsonField(text, "added", scalars.added) &&
        AppendJsonField(text, "anchor", scalars.anchor) &&
        AppendJsonField(text, "allocated", static_cast<long long>(scalars.allocated)) &&
        AppendJsonField(text, "released", static_cast<long long>(scalars.released)) &&
        AppendJsonField(text, "reachable", static_cast<long long>(scalars.reachable)) &&
        AppendJsonField(text, "live", static_cast<long long>(scalars.live)) &&
        AppendBool(text, "complete", scalars.complete) &&
        AppendJsonField(text, "focusChain", static_cast<long long>(scalars.focusChain)) &&
        AppendJsonField(text, "focusPosition", static_cast<long long>(scalars.focusPosition)) &&
        AppendText(text, ",\"unreachable\":") &&
        AppendNumbers(text, scalars.unreachable, scalars.unreachableCount);
    // The object is there only when a node was taken off, and its presence alone sets takenOff
    // again in TakeScalars. The first field is passed false because nothing stands before it for a
    // comma to part it from.
    if (ok && scalars.takenOff) {
        ok = AppendText(text, ",\"takenOff\":{") &&
             AppendJsonField(text, "node", scalars.takenOffNode, false) &&
             AppendJsonField(text, "info", scalars.takenOffInfo) &&
             AppendBool(text, "released", scalars.takenOffReleased) &&
             AppendBool(text, "live", scalars.takenOffLive) &&
             AppendBool(text, "reached", scalars.takenOffReached) && AppendText(text, "}");
    }
    return ok && AppendText(text, "}");
}

// Writes only the parts the record has. The has-flags are not written: TakeRecord sets them again
// from the members it finds. A failed append ends the writing, and the text may then hold the
// beginning of the record.
bool AppendRecord(RecordText& text, const PictureRecord& record) {
    bool ok = AppendText(text, record.whole ? "{\"whole\":true" : "{\"whole\":false");
    // The & 7 keeps the look-up within the eight operation names.
    if (ok && record.hasWords) {
        ok =
            AppendText(text, ",\"operation\":") &&
            AppendJsonString(text, kOperationNames[static_cast<int>(record.words.operation) & 7]) &&
            AppendJsonField(text, "value", record.words.value) &&
            AppendJsonField(text, "anchorValue", record.words.anchorValue);
    }
    if (ok && record.hasScalars) ok = AppendScalars(text, record.scalars);
    // An empty list is still written when hasNames is set: "names":[] says that no handle has a
    // name now, while a missing member says nothing about the names.
    if (ok && record.hasNames) {
        ok = AppendText(text, ",\"names\":[");
        for (std::size_t at = 0; ok && at < record.names.size(); ++at) {
            const auto& name = record.names[at];
            ok = (at == 0 || AppendText(text, ",")) && AppendText(text, "[") &&
                 AppendJsonNumber(text, static_cast<long long>(name.handle)) &&
                 AppendText(text, ",") &&
                 AppendJsonString(text, std::string_view(name.text, name.length)) &&
                 AppendText(text, "]");
        }
        ok = ok && AppendText(text, "]");
    }
    if (ok && record.hasChains) {
        ok = AppendText(text, ",\"chains\":{") &&
             AppendJsonField(text, "count", static_cast<long long>(record.chainCount), false) &&
             AppendText(text, ",\"edits\":[");
        // An edit becomes [chain, position, erase, numbers]. Its `from` is not written, as it is
        // only a place in this record's own array: chain 0, position 2, erase 1, from 4, count 1,
        // with 7 at inserted[4], gives [0,2,1,[7]].
        for (std::size_t at = 0; ok && at < record.edits.size(); ++at) {
            const auto& edit = record.edits[at];
            ok = (at == 0 || AppendText(text, ",")) && AppendText(text, "[") &&
                 AppendJsonNumber(text, static_cast<long long>(edit.chain)) &&
                 AppendText(text, ",") &&
                 AppendJsonNumber(text, static_cast<long long>(edit.position)) &&
                 AppendText(text, ",") &&
                 AppendJsonNumber(text, static_cast<long long>(edit.erase)) &&
                 AppendText(text, ",") &&
                 AppendNumbers(text, record.inserted.data() + edit.from, edit.count) &&
                 AppendText(text, "]");
        }
        ok = ok && AppendText(text, "],\"ends\":[");
        // The third item, cycleTo, is written for every kind of end, as the reader takes only
        // endings of exactly three items.
        for (std::size_t at = 0; ok && at < record.endings.size(); ++at) {
            const auto& ending = record.endings[at];
            ok = (at == 0 || AppendText(text, ",")) && AppendText(text, "[") &&
                 AppendJsonNumber(text, static_cast<long long>(ending.chain)) &&
                 AppendText(text, ",") &&
                 AppendJsonString(text, kEndNames[static_cast<int>(ending.end) & 3]) &&
                 AppendText(text, ",") &&
                 AppendJsonNumber(text, static_cast<long long>(ending.cycleTo)) &&
                 AppendText(text, "]");
        }
        ok = ok && AppendText(text, "]}");
    }
    // Values have no has-flag, so a record without them and one with an empty list are written
    // alike.
    if (ok && !record.values.empty()) {
        ok = AppendText(text, ",\"values\":[");
        for (std::size_t at = 0; ok && at < record.values.size(); ++at) {
            ok = (at == 0 || AppendText(text, ",")) && AppendText(text, "[") &&
                 AppendJsonNumber(text, record.values[at].node) && AppendText(text, ",") &&
                 AppendJsonNumber(text, record.values[at].value) && AppendText(text, "]");
        }
        ok = ok && AppendText(text, "]");
    }
    return ok && AppendText(text, "}");
}

// Adds to what `into` already holds, which TakeChains relies on, since all edits of a record share
// one array. On false, the numbers taken before the failing one stay in it.
bool TakeNumbers(const JsonValue& array, QuietArray<std::uint32_t>& into) {
    for (const auto& item : array.items) {
        if (item.kind != JsonValue::Kind::number ||
            !into.Push(static_cast<std::uint32_t>(item.number)))
            return false;
    }
    return true;
}

// A missing member counts as false.
bool Flag(const JsonValue& object, std::string_view name) {
    const auto* value = object.Member(name);
    return value != nullptr && value->boolean;
}

// A missing figure is read as 0, false or none, so this cannot fail. The fields of the node taken
// off are touched only when its object is there.
void TakeScalars(const JsonValue& figures, PictureScalars& scalars) {
    scalars.step = static_cast<ListStep>(IndexNamed(kStepNames, figures.TextOr("step", "none")));
    scalars.added = static_cast<std::uint32_t>(figures.NumberOr("added", 0));
    scalars.anchor = static_cast<std::uint32_t>(figures.NumberOr("anchor", 0));
    scalars.allocated = static_cast<std::size_t>(figures.NumberOr("allocated", 0));
    scalars.released = static_cast<std::size_t>(figures.NumberOr("released", 0));
    scalars.reachable = static_cast<std::size_t>(figures.NumberOr("reachable", 0));
    scalars.live = static_cast<std::size_t>(figures.NumberOr("live", 0));
    scalars.complete = Flag(figures, "complete");
    scalars.focusChain = static_cast<std::size_t>(figures.NumberOr("focusChain", 0));
    scalars.focusPosition = static_cast<std::size_t>(figures.NumberOr("focusPosition", 0));
    if (const auto* unreachable = figures.Member("unreachable")) {
        scalars.unreachableCount = 0;
        for (const auto& item : unreachable->items) {
            // Numbers beyond the fixed room of the array are dropped, so the count cannot pass
            // kUnreachableNamed.
            if (scalars.unreachableCount == kUnreachableNamed) break;
            scalars.unreachable[scalars.unreachableCount++] =
                static_cast<std::uint32_t>(item.number);
        }
    }
    if (const auto* takenOff = figures.Member("takenOff")) {
        scalars.takenOff = true;
        scalars.takenOffNode = static_cast<std::uint32_t>(takenOff->NumberOr("node", 0));
        scalars.takenOffInfo = static_cast<std::int16_t>(takenOff->NumberOr("info", 0));
        scalars.takenOffReleased = Flag(*takenOff, "released");
        scalars.takenOffLive = Flag(*takenOff, "live");
        scalars.takenOffReached = Flag(*takenOff, "reached");
    }
}

// Reads the shape of the edits and endings only; whether they fit the chains as they stand is left
// to ApplyRecord, which has the state at hand.
bool TakeChains(const JsonValue& chains, PictureRecord& record) {
    record.hasChains = true;
    record.chainCount = static_cast<std::size_t>(chains.NumberOr("count", 0));
    if (const auto* edits = chains.Member("edits")) {
        for (const auto& item : edits->items) {
            // The size is checked before the four items are taken by their places.
            if (item.items.size() != 4) return false;
            ChainEdit edit;
            edit.chain = static_cast<std::size_t>(item.items[0].number);
            edit.position = static_cast<std::size_t>(item.items[1].number);
            edit.erase = static_cast<std::size_t>(item.items[2].number);
            // The edit's share of the common array is found again from the array's size before and
            // after its numbers are added: with 2 numbers already there and [8,9] read, `from` is
            // 2 and `count` is 4 - 2 = 2.
            edit.from = record.inserted.size();
            if (!TakeNumbers(item.items[3], record.inserted)) return false;
            edit.count = record.inserted.size() - edit.from;
            if (!record.edits.Push(edit)) return false;
        }
    }
    if (const auto* ends = chains.Member("ends")) {
        for (const auto& item : ends->items) {
            if (item.items.size() != 3) return false;
            ChainEnding ending{static_cast<std::size_t>(item.items[0].number),
                               static_cast<ChainEnd>(IndexNamed(kEndNames, item.items[1].text)),
                               static_cast<std::size_t>(item.items[2].number)};
            if (!record.endings.Push(ending)) return false;
        }
    }
    return true;
}

// Expects a cleared record: the lists are added to, and the has-flags are only ever set, not
// unset. On false the record may be half filled and is not to be applied.
bool TakeRecord(const JsonValue& part, PictureRecord& record) {
    record.whole = Flag(part, "whole");
    // The operation stands for all the words: a value or anchorValue without it is not read.
    if (part.Member("operation") != nullptr) {
        record.hasWords = true;
        record.words.operation = static_cast<ListOperation>(
            IndexNamed(kOperationNames, part.TextOr("operation", "none")));
        record.words.value = static_cast<std::int32_t>(part.NumberOr("value", 0));
        record.words.anchorValue = static_cast<std::int32_t>(part.NumberOr("anchorValue", 0));
    }
    if (const auto* figures = part.Member("figures")) {
        record.hasScalars = true;
        TakeScalars(*figures, record.scalars);
    }
    if (const auto* names = part.Member("names")) {
        record.hasNames = true;
        for (const auto& item : names->items) {
            if (item.items.size() != 2) return false;
            ChainName name;
            name.handle = static_cast<std::size_t>(item.items[0].number);
            const auto& text = item.items[1].text;
            // A longer name is cut to the room there is, so 30 bytes become 24. The length goes
            // with the text because no ending zero is added when the room is full.
            name.length = static_cast<std::uint8_t>(std::min(text.size(), kNameRoom));
            text.copy(name.text, name.length);
            if (!record.names.Push(name)) return false;
        }
    }
    // Having no chains is no failure; only chains that are there and cannot be taken end the
    // reading.
    if (const auto* chains = part.Member("chains");
        chains != nullptr && !TakeChains(*chains, record))
        return false;
    if (const auto* values = part.Member("values")) {
        for (const auto& item : values->items) {
            if (item.items.size() != 2) return false;
            SeenValue value{static_cast<std::uint32_t>(item.items[0].number),
                            static_cast<std::int32_t>(item.items[1].number)};
            if (!record.values.Push(value)) return false;
        }
    }
    return true;
}

}  // namespace

// SeekTo stops at the last record at or before `step`, which may belong to an earlier step.
// Comparing playedStep_ keeps that record from being written a second time under this step's
// number. False therefore means either no record of its own or a failed append.
bool PictureLog::WriteStep(std::uint64_t step, RecordText& text) {
    if (!SeekTo(static_cast<std::size_t>(step)) || playedStep_ != step) return false;
    return AppendRecord(text, last_);
}

// Steps must be read in the order they were written, as the edits of each are made against
// readState_, the state the step before left behind.
bool PictureLog::ReadStep(std::uint64_t step, const JsonValue& part) {
    scratch_.Clear();
    if (part.kind != JsonValue::Kind::object || !TakeRecord(part, scratch_)) return false;
    scratch_.step = static_cast<std::size_t>(step);
    // A record without figures gets those of the state so far, so that its scalars still tell how
    // things stand after the step, while hasScalars stays false.
    if (!scratch_.hasScalars) scratch_.scalars = readState_.scalars;
    // Applied before Add, which needs the state after the record in case it writes a keyframe
    // instead. A record that does not fit is turned away here and never reaches the log.
    if (!ApplyRecord(readState_, scratch_)) return false;
    // Add is given a local record rather than the member scratch_, which takes the record back
    // afterwards for the next call.
    PictureRecord record = std::move(scratch_);
    bool added = Add(record, readState_);
    scratch_ = std::move(record);
    return added;
}
