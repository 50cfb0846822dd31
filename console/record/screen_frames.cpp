/*
 * Packs successive screens into one byte stream and plays them back. AddFrame compares a screen
 * with the last one stored, appends only the differences, and then makes that screen the new basis
 * for comparison. ScreenAt picks a starting point and replays frames into the caller's player
 * until the wanted step is reached. Frames carry neither a length nor field names, so the writing
 * in AddFrameBytes and the reading in ApplyFrame must keep the same order of fields.
 */
#include "screen_frames.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace console {

namespace {

// A frame's first byte says what follows it.
constexpr unsigned char kWholeScreen = 1;
constexpr unsigned char kFirstRowMoved = 2;
constexpr unsigned char kCursorMoved = 4;

std::size_t UsedLength(const ScreenRow& row) {
    std::size_t length = row.size();
    while (length > 0 && row[length - 1] == ' ') --length;
    return length;
}

bool AddRow(RecordBytes& bytes, std::size_t index, const ScreenRow& row) {
    auto length = UsedLength(row);
    return PutNumber(bytes, index) && PutNumber(bytes, length) && bytes.Append(row.data(), length);
}

// The rows of `screen` that differ from `last`, a bit each: each row is compared once, by
// memcmp, which compares words where a loop over the cells would compare bytes.
using RowBits = std::uint32_t;
static_assert(kScreenLines <= 32, "a bit for each row");
constexpr RowBits kAllRows = (RowBits{1} << kScreenLines) - 1;

// Rows are compared by their place in storage, not by their line on the screen. When firstRow goes
// from 3 to 4, storage row 3 becomes the bottom line, (4 + 24) % 25, and the other rows stay
// equal.
RowBits ChangedRows(const Screen& last, const Screen& screen) {
    RowBits changed = 0;
    for (std::size_t row = 0; row < screen.rows.size(); ++row) {
        if (std::memcmp(screen.rows[row].data(), last.rows[row].data(), kScreenColumns) != 0)
            changed |= RowBits{1} << row;
    }
    return changed;
}

// May leave part of a frame behind when it returns false; the caller cuts it off.
bool AddFrameBytes(RecordBytes& bytes, const Screen& last, const Screen& screen, bool whole,
                   RowBits changed) {
    // ApplyFrame never tests this bit: a whole frame also sets the other two flags and lists all
    // 25 rows, so replaying it overwrites whatever the player held.
    unsigned char flags = whole ? kWholeScreen : 0;
    if (whole || screen.firstRow != last.firstRow) flags |= kFirstRowMoved;
    if (whole || screen.line != last.line || screen.column != last.column) flags |= kCursorMoved;
    if (!bytes.Push(flags)) return false;
    if ((flags & kFirstRowMoved) && !PutNumber(bytes, static_cast<unsigned>(screen.firstRow)))
        return false;
    if ((flags & kCursorMoved) && !(PutNumber(bytes, static_cast<unsigned>(screen.line)) &&
                                    PutNumber(bytes, static_cast<unsigned>(screen.column))))
        return false;
    if (!PutNumber(bytes, static_cast<unsigned>(std::popcount(changed)))) return false;
    for (std::size_t row = 0; row < screen.rows.size(); ++row) {
        if ((changed >> row & 1) != 0 && !AddRow(bytes, row, screen.rows[row])) return false;
    }
    return true;
}

// The last frame's screen becomes `screen`: only its changed rows are copied.
void Remember(Screen& last, const Screen& screen, RowBits changed) {
    for (std::size_t row = 0; row < screen.rows.size(); ++row) {
        if ((changed >> row & 1) != 0) last.rows[row] = screen.rows[row];
    }
    last.firstRow = screen.firstRow;
    last.line = screen.line;
    last.column = screen.column;
}

// Applies the frame at player.next to player.screen.
void ApplyFrame(const ScreenFrames& frames, ScreenPlayer& player) {
    RecordReader reader{frames.bytes.data(), frames.bytes.size(), player.next};
    auto flags = reader.Byte();
    auto& screen = player.screen;
    if (flags & kFirstRowMoved) screen.firstRow = static_cast<int>(reader.Number());
    if (flags & kCursorMoved) {
        screen.line = static_cast<int>(reader.Number());
        screen.column = static_cast<int>(reader.Number());
    }
    auto changed = reader.Number();
    for (unsigned long long count = 0; count < changed; ++count) {
        auto index = static_cast<std::size_t>(
            std::min<unsigned long long>(reader.Number(), kScreenLines - 1));
        auto length =
            static_cast<std::size_t>(std::min<unsigned long long>(reader.Number(), kScreenColumns));
        auto& row = screen.rows[index];
        // Cut to the bytes left as well, so that a row claiming more than the stream holds copies
        // only what is there.
        length = std::min(length, reader.size - reader.at);
        std::memcpy(row.data(), reader.bytes + reader.at, length);
        // Clears what a longer earlier text left: with 3 bytes stored, cells 3 to 79 become
        // blanks.
        std::fill(row.begin() + static_cast<std::ptrdiff_t>(length), row.end(), ' ');
        reader.at += length;
    }
    player.next = reader.at;
    ++player.step;
}

}  // namespace

bool AddFrame(ScreenFrames& frames, const Screen& screen) {
    bool whole = frames.frames % kKeyframeSteps == 0;
    auto start = frames.bytes.size();
    // Asked for before any byte is written, because the result of the Push below is not checked.
    if (whole && !frames.keyframeAt.Reserve(frames.keyframeAt.size() + 1)) return false;
    auto changed = whole ? kAllRows : ChangedRows(frames.last, screen);
    if (!AddFrameBytes(frames.bytes, frames.last, screen, whole, changed)) {
        // A partial frame left here would be replayed as the next one. The count and the last
        // screen are still untouched, so a later call compares against the same basis.
        frames.bytes.Resize(start);
        return false;
    }
    if (whole) frames.keyframeAt.Push(start);
    ++frames.frames;
    Remember(frames.last, screen, changed);
    return true;
}

// With the count at 0 the next frame is a whole one. Players are not reset here, though their step
// and offset belong to the released bytes.
void ClearFrames(ScreenFrames& frames) {
    frames.bytes.Release();
    frames.keyframeAt.Release();
    frames.frames = 0;
    frames.last = Screen{};
}

const Screen& ScreenAt(const ScreenFrames& frames, ScreenPlayer& player, std::size_t step) {
    // Onward from the step rebuilt last, unless a keyframe comes sooner.
    bool onward = player.step != static_cast<std::size_t>(-1) && player.step <= step &&
                  step - player.step < kKeyframeSteps;
    if (!onward) {
        // Stands one step before the keyframe, as ApplyFrame counts up after each frame. Step 600
        // gives 2 * 256 - 1 = 511, then 89 frames are applied. Below step 256 the subtraction
        // wraps to the "none yet" value, and the first frame brings it to 0.
        player.step = step / kKeyframeSteps * kKeyframeSteps - 1;
        player.next = frames.keyframeAt[step / kKeyframeSteps];
    }
    while (player.step != step) ApplyFrame(frames, player);
    return player.screen;
}

}  // namespace console
