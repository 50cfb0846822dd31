// The record as a file (docs/run-record-format.md): a header line, then one JSON object a step,
// its screen as the rows that changed (the whole screen every kKeyframeSteps steps) and its
// list's part as the list writes it; read back into a record of its own. And the record as an
// asciicast, and saved where SENARAI_RIWAYAT asked.
#include <algorithm>
#include <cstdio>
#include <string>

#include "charset.hpp"
#include "platform.hpp"
#include "run_record.hpp"
#include "run_record_storage.hpp"

namespace console {

namespace {

// The reader accepts this number alone, so a file with another version is refused at its header.
constexpr int kFormatVersion = 1;
constexpr std::string_view kFormatName = "senarai-riwayat";

std::string_view NameOfKind(StepKind kind) {
    switch (kind) {
        case StepKind::wait:
            return "wait";
        case StepKind::input:
            return "input";
        case StepKind::list:
            return "list";
        case StepKind::listChanged:
            return "listChanged";
        case StepKind::end:
            break;
    }
    return "end";
}

// Asks NameOfKind for each kind, so that the names are spelled in one place. A kind left out of
// this list could be written but would be refused on reading.
std::optional<StepKind> KindNamed(std::string_view name) {
    for (auto kind :
         {StepKind::wait, StepKind::input, StepKind::list, StepKind::listChanged, StepKind::end}) {
        if (NameOfKind(kind) == name) return kind;
    }
    return std::nullopt;
}

// Cell bytes as UTF-8: each its character, and a byte the set leaves undefined as the code point
// of its own number, so that every byte comes back as it was.
std::string Utf8OfCells(std::string_view cells) {
    std::string text;
    for (char c : cells) {
        auto byte = static_cast<unsigned char>(c);
        if (CodePointOfByte(byte) == U'\uFFFD') {
            // Two-byte UTF-8 made by hand: were 0x81 undefined in the set, it would become 0xC2
            // 0x81, and CellsOfUtf8 would give 0x81 back.
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        } else {
            text += Utf8OfByte(byte);
        }
    }
    return text;
}

// The other way: a character the set lacks stands for a byte only below 256.
std::string CellsOfUtf8(std::string_view text) {
    std::string cells;
    for (std::size_t at = 0; at < text.size();) {
        auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte tells the length of the sequence: 0x41 stands alone, 0xC3 starts two
        // bytes, 0xE2 three and 0xF0 four.
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. So 0xE2 0x94 0x80 starts as 2 and ends as 0x2500. The loop below also stops at the
        // end of the text, so a sequence cut short reads nothing past it.
        auto code = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
        for (int i = 1; i < length && at + static_cast<std::size_t>(i) < text.size(); ++i)
            code = (code << 6) |
                   (static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0x3F);
        at += static_cast<std::size_t>(length);
        auto byte = ByteOfCodePoint(code);
        if (byte) {
            cells.push_back(static_cast<char>(*byte));
        } else if (code < 256) {
            cells.push_back(static_cast<char>(code));
        } else {
            cells.push_back('?');
        }
    }
    return cells;
}

// The view points into `row` itself, so it must not outlive the screen. A blank row gives an empty
// view; the trimmed blanks are put back on reading, where TakeScreen fills the row with spaces
// first.
std::string_view RowCells(const ScreenRow& row) {
    std::size_t length = row.size();
    while (length > 0 && row[length - 1] == ' ') --length;
    return {reinterpret_cast<const char*>(row.data()), length};
}

bool AppendScreen(RecordText& text, const Screen& last, const Screen& screen, bool whole) {
    bool ok = AppendText(text, "{");
    bool comma = false;
    if (whole) {
        ok = ok && AppendText(text, "\"whole\":true");
        comma = true;
    }
    if (whole || screen.firstRow != last.firstRow) {
        ok = ok && AppendJsonField(text, "first", screen.firstRow, comma);
        comma = true;
    }
    if (whole || screen.line != last.line || screen.column != last.column) {
        ok = ok && (!comma || AppendText(text, ",")) && AppendText(text, "\"cursor\":[") &&
             AppendJsonNumber(text, screen.line) && AppendText(text, ",") &&
             AppendJsonNumber(text, screen.column) && AppendText(text, "]");
        comma = true;
    }
    ok = ok && (!comma || AppendText(text, ",")) && AppendText(text, "\"rows\":[");
    bool first = true;
    for (std::size_t row = 0; row < screen.rows.size(); ++row) {
        // Rows are compared and numbered by their place in `rows`, not by their line on the
        // screen; `first` is written apart so that the reader can restore both.
        if (!whole && screen.rows[row] == last.rows[row]) continue;
        ok = ok && (first || AppendText(text, ",")) && AppendText(text, "[") &&
             AppendJsonNumber(text, static_cast<long long>(row)) && AppendText(text, ",") &&
             AppendJsonString(text, Utf8OfCells(RowCells(screen.rows[row]))) &&
             AppendText(text, "]");
        first = false;
    }
    return ok && AppendText(text, "]}");
}

// The `pictures` member is written only when true; TakeHeader takes its absence as false.
bool AppendHeader(RunRecord& record, RecordText& text) {
    return AppendText(text, "{\"format\":") && AppendJsonString(text, kFormatName) &&
           AppendJsonField(text, "version", kFormatVersion) && AppendText(text, ",\"title\":") &&
           AppendJsonString(text, Utf8OfCells(record.title)) &&
           AppendJsonField(text, "columns", kScreenColumns) &&
           AppendJsonField(text, "lines", kScreenLines) &&
           AppendText(text, record.HasPictures() ? ",\"pictures\":true}\n" : "}\n");
}

// One step's screen, as the frames rebuild it, and the one before it.
bool AppendStep(RunRecord& record, std::size_t step, const Screen& last, const Screen& screen,
                RecordText& text) {
    // The step's number is written so that the reader can tell a missing or repeated line. A step
    // on a multiple of kKeyframeSteps carries its whole screen and depends on no line before it.
    bool ok = AppendText(text, "{") &&
              AppendJsonField(text, "step", static_cast<long long>(step), false) &&
              AppendText(text, ",\"kind\":") &&
              AppendJsonString(text, NameOfKind(record.KindOf(step))) &&
              AppendText(text, ",\"text\":") &&
              AppendJsonString(text, Utf8OfCells(record.DescriptionOf(step))) &&
              AppendText(text, ",\"screen\":") &&
              AppendScreen(text, last, screen, step % kKeyframeSteps == 0);
    if (ok && record.KindOf(step) == StepKind::end)
        ok = AppendJsonField(text, "dropped", static_cast<long long>(record.dropped));
    if (ok && record.pictures != nullptr) {
        auto before = text.size();
        ok = AppendText(text, ",\"list\":");
        // When the list has nothing to write for this step, the text is cut back to before the
        // `list` name, so that the line stays valid JSON.
        if (ok && !record.pictures->WriteStep(step, text)) text.Resize(before);
    }
    return ok && AppendText(text, "}\n");
}

// A record read from a file.
class FileRecord final : public RecordReading {
  public:
    // The record owns the pictures and also points to them through `pictures`, the pointer the
    // rest of the code uses. It may be null; the list's parts are then skipped on reading.
    explicit FileRecord(std::unique_ptr<PictureSteps> pictures) {
        record_.ownPictures = std::move(pictures);
        record_.pictures = record_.ownPictures.get();
    }

    RecordSource& Source() override { return record_; }
    bool WriteAsciicast(RecordText& text) override {
        return console::WriteAsciicast(record_, record_.title, text);
    }

    // May be called again with further lines, as the header flag and the last screen are kept
    // between calls. Each call must end at the end of a line, because a last piece without a
    // newline is parsed as a full line. On false, the steps taken before the bad line remain in
    // the record.
    bool AddLines(std::string_view lines) override {
        while (!lines.empty()) {
            auto end = lines.find('\n');
            auto line = lines.substr(0, end);
            lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
            if (line.empty()) continue;
            auto value = ParseJson(line);
            if (!value || value->kind != JsonValue::Kind::object || !Take(*value)) return false;
        }
        return true;
    }

  private:
    // A missing version counts as 0 and a missing format as empty, so neither passes.
    bool TakeHeader(const JsonValue& header) {
        if (header.TextOr("format", "") != kFormatName ||
            header.NumberOr("version", 0) != kFormatVersion)
            return false;
        record_.title = CellsOfUtf8(header.TextOr("title", ""));
        const auto* pictures = header.Member("pictures");
        record_.hasPictures = pictures != nullptr && pictures->boolean;
        headerRead_ = true;
        return true;
    }

    // Changes `screen_` in place: what a line leaves out keeps its value from the step before.
    // That is why lines must be taken in order, and why a whole screen starts from a fresh Screen.
    bool TakeScreen(const JsonValue& part) {
        const auto* whole = part.Member("whole");
        if (whole != nullptr && whole->boolean) screen_ = Screen{};
        screen_.firstRow =
            static_cast<int>(part.NumberOr("first", screen_.firstRow)) % kScreenLines;
        if (const auto* cursor = part.Member("cursor");
            cursor != nullptr && cursor->items.size() == 2) {
            screen_.line = static_cast<int>(cursor->items[0].number) % kScreenLines;
            screen_.column = static_cast<int>(cursor->items[1].number) % kScreenColumns;
        }
        const auto* rows = part.Member("rows");
        if (rows == nullptr) return false;
        for (const auto& row : rows->items) {
            if (row.items.size() != 2) return false;
            auto index = static_cast<std::size_t>(row.items[0].number);
            // A negative number became a huge one in the cast above and is refused here too.
            if (index >= screen_.rows.size()) return false;
            auto cells = CellsOfUtf8(row.items[1].text);
            auto& target = screen_.rows[index];
            // Trailing blanks were not written, so whatever the row held before must be cleared,
            // or its old end would show behind a shorter text.
            target.fill(' ');
            for (std::size_t at = 0; at < cells.size() && at < target.size(); ++at)
                target[at] = static_cast<unsigned char>(cells[at]);
        }
        return true;
    }

    // The first line must be the header; each later one must carry the number the record will give
    // its next step.
    bool Take(const JsonValue& line) {
        if (!headerRead_) return TakeHeader(line);
        auto kind = KindNamed(line.TextOr("kind", ""));
        const auto* screen = line.Member("screen");
        auto step = record_.Steps();
        if (!kind || screen == nullptr ||
            line.NumberOr("step", -1) != static_cast<long long>(step) || !TakeScreen(*screen))
            return false;
        // Only input and end steps keep their words. The text of the other kinds is worked out
        // anew by DescriptionOf, from the screen or from the list's pictures.
        std::string words;
        if (*kind == StepKind::input || *kind == StepKind::end)
            words = CellsOfUtf8(line.TextOr("text", ""));
        if (!record_.Keep(*kind, screen_, words)) return false;
        if (*kind == StepKind::end)
            record_.dropped = static_cast<std::uint64_t>(line.NumberOr("dropped", 0));
        // Read after Keep has accepted the step, under the number taken before it. A line without
        // a list part is still a good one.
        const auto* list = line.Member("list");
        return list == nullptr || record_.pictures == nullptr ||
               record_.pictures->ReadStep(step, *list);
    }

    RunRecord record_;
    Screen screen_;
    bool headerRead_ = false;
};

}  // namespace

// Writes the steps from `from` up to but not including `to`, with the header before step 0, so
// consecutive calls join into one file.
bool RunRecord::WriteSteps(std::size_t from, std::size_t to, RecordText& text) {
    if (from == 0 && !AppendHeader(*this, text)) return false;
    Screen last;
    ScreenPlayer previous;
    // A part that starts between keyframes needs the screen before its first step to find the
    // changed rows. It is rebuilt with a player of its own, leaving the record's player where it
    // was. On a keyframe the blank `last` does no harm, as the whole screen is written.
    if (from % kKeyframeSteps != 0) last = console::ScreenAt(frames, previous, from - 1);
    for (auto step = from; step < to; ++step) {
        // A copy, because DescriptionOf asks for a screen again while a wait step is being
        // written, and because it becomes `last` for the next one.
        auto screen = ScreenAt(step);
        if (!AppendStep(*this, step, last, screen, text)) return false;
        last = screen;
    }
    return true;
}

bool RunRecord::WriteLines(std::size_t from, RecordText& text) {
    return WriteSteps(from, Steps(), text);
}

std::unique_ptr<RecordReading> ReadRecord(std::unique_ptr<PictureSteps> pictures) {
    return std::make_unique<FileRecord>(std::move(pictures));
}

bool WriteAsciicast(RecordSource& record, std::string_view title, RecordText& text) {
    bool ok = AppendText(text, "{\"version\":2") &&
              AppendJsonField(text, "width", kScreenColumns) &&
              AppendJsonField(text, "height", kScreenLines) && AppendText(text, ",\"title\":") &&
              AppendJsonString(text, Utf8OfCells(title)) && AppendText(text, "}\n");
    // Paced, not timed: a quarter of a second a step, a second before each line taken.
    long long quarters = 0;
    // Time is counted in quarters to stay in whole numbers: a wait, an input and a wait bring
    // `quarters` to 1, 5 and 6, written as 0.25, 1.25 and 1.50.
    auto event = [&](std::string_view type, std::string_view data) {
        const char* hundredths[] = {".00", ".25", ".50", ".75"};
        return AppendText(text, "[") && AppendJsonNumber(text, quarters / 4) &&
               AppendText(text, hundredths[quarters % 4]) && AppendText(text, ",") &&
               AppendJsonString(text, type) && AppendText(text, ",") &&
               AppendJsonString(text, data) && AppendText(text, "]\n");
    };
    for (std::size_t step = 0; ok && step < record.Steps(); ++step) {
        quarters += record.KindOf(step) == StepKind::input ? 4 : 1;
        if (record.KindOf(step) == StepKind::input)
            ok = event("m", Utf8OfCells(record.DescriptionOf(step)));
        const auto& screen = record.ScreenAt(step);
        // Each frame draws the whole screen from the top left corner, so it does not depend on the
        // one before.
        std::string frame = "\x1b[H";
        for (int line = 0; line < kScreenLines; ++line) {
            frame += Utf8OfCells(RowCells(LineCells(screen, line)));
            // Clearing to the end of the line removes what a longer row left there. The last line
            // gets no line break, which would scroll the screen.
            frame += line + 1 < kScreenLines ? "\x1b[K\r\n" : "\x1b[K";
        }
        frame += "\x1b[" + std::to_string(screen.line + 1) + ";" +
                 std::to_string(screen.column + 1) + "H";
        ok = ok && event("o", frame);
    }
    return ok;
}

// Takes over `file` and closes it on every path. The path only chooses the format: a name ending
// in .cast, with something before it, gives an asciicast, and other names give the record's own
// lines.
bool SaveRecord(RunRecord& record, std::FILE* file, const std::string& path) {
    RecordText text;
    bool cast = path.size() > 5 && path.compare(path.size() - 5, 5, ".cast") == 0;
    bool ok = true;
    if (cast) {
        ok = WriteAsciicast(record, record.title, text) &&
             std::fwrite(text.data(), 1, text.size(), file) == text.size();
    } else {
        // In parts, so that a long run's text is never held whole.
        constexpr std::size_t kStepsAPart = 1024;
        for (std::size_t from = 0; ok && from < record.Steps(); from += kStepsAPart) {
            text.Clear();
            ok = record.WriteSteps(from, std::min(record.Steps(), from + kStepsAPart), text) &&
                 std::fwrite(text.data(), 1, text.size(), file) == text.size();
        }
    }
    // The close comes first in the condition, so that it happens even after a failed write; it
    // also reports errors in writing out the last buffered bytes.
    return std::fclose(file) == 0 && ok;
}

}  // namespace console
