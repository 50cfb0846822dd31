#include "side_panel_rows.hpp"

#include <algorithm>
#include <cstdint>

namespace console {

namespace {

using namespace std::string_view_literals;

constexpr std::wstring_view kShownHint = L" F2: sembunyikan "sv;
constexpr std::size_t kInnerWidth = kSidePanelWidth - 2;
constexpr std::size_t kBoxLabelWidth = 7;
constexpr std::size_t kEndRoom = kInnerWidth - 5;
constexpr int kRowsPerBox = 3;

// The picture's texts are UTF-8: ASCII but for a few marks ("→"), each one column wide. Reads the
// character at `at` and steps past it.
wchar_t NextCharacter(std::string_view text, std::size_t& at) {
    auto lead = static_cast<unsigned char>(text[at]);
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    auto code = static_cast<char32_t>(more == 0 ? lead : lead & (0x3F >> more));
    for (++at; more > 0 && at < text.size(); --more, ++at)
        code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3Fu);
    return static_cast<wchar_t>(code);
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) NextCharacter(text, at);
    return count;
}

// Where one line of the panel is written: the cells left between the border's two sides. A line
// beyond the panel's rows has none, and is only counted.
class LineCursor {
  public:
    LineCursor() = default;
    LineCursor(PanelRow& row, wchar_t fill) : cell_(row.data() + 1), left_(kInnerWidth) {
        std::fill(cell_, cell_ + left_, fill);
    }

    void Put(wchar_t character) {
        if (left_ == 0) return;
        *cell_++ = character;
        --left_;
    }
    void Put(std::wstring_view text) {
        for (wchar_t character : text) Put(character);
    }
    void PutText(std::string_view utf8) {
        if (left_ == 0) return;  // a line only counted, or full
        for (std::size_t at = 0; at < utf8.size();) Put(NextCharacter(utf8, at));
    }
    // Whether nothing more goes into the line: it is full, or only counted.
    bool Full() const { return left_ == 0; }
    void PutRepeated(wchar_t character, std::size_t count) {
        for (; count > 0; --count) Put(character);
    }
    void PutNumber(std::int64_t number) {
        if (left_ == 0) return;
        char digits[20];
        std::size_t count = 0;
        auto magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number)
                                    : static_cast<std::uint64_t>(number);
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (number < 0) Put(L'-');
        while (count > 0) Put(static_cast<wchar_t>(digits[--count]));
    }

  private:
    wchar_t* cell_ = nullptr;
    std::size_t left_ = 0;
};

// The lines inside the border, one under the other from `first`: each written into its row while
// the panel has one and counted beyond, so that the steps that write a picture's lines also say
// how many it takes.
class PanelLines {
  public:
    PanelLines(PanelRow* first, std::size_t capacity) : first_(first), capacity_(capacity) {}

    LineCursor Next() {
        auto line = count_++;
        return line < capacity_ ? LineCursor(first_[line], L' ') : LineCursor();
    }
    std::size_t Count() const { return count_; }

  private:
    PanelRow* first_;
    std::size_t capacity_;
    std::size_t count_ = 0;
};

void PutRightAligned(LineCursor& line, std::string_view text, std::size_t width) {
    if (line.Full()) return;
    auto count = CharacterCount(text);
    if (count < width) line.PutRepeated(L' ', width - count);
    line.PutText(text);
}

void PutNote(LineCursor& line, const PictureBox& box) {
    if (box.note.empty()) return;
    line.Put(L"  \u25c4 "sv);
    line.PutText(box.note);
}

void PutBound(LineCursor& line, Bound bound) {
    if (bound == Bound::atLeast) line.Put(L"\u2265 "sv);
    if (bound == Bound::atMost) line.Put(L"\u2264 "sv);
}

// A box of the chain: the link comes in at the top and goes on at the bottom, in the column of
// the head's arrow.
void AddLinkedBox(PanelLines& lines, const PictureBox& box) {
    lines.Next().Put(L" \u250c\u2500\u25bc\u2500\u2500\u2500\u2500\u2500\u2500\u2510"sv);
    auto middle = lines.Next();
    middle.Put(L" \u2502"sv);
    PutRightAligned(middle, box.label, kBoxLabelWidth);
    middle.Put(L" \u2502"sv);
    PutNote(middle, box);
    lines.Next().Put(L" \u2514\u2500\u252c\u2500\u2500\u2500\u2500\u2500\u2500\u2518"sv);
}

// A box off the chain: no links; dashed once its storage is given back.
void AddLooseBox(PanelLines& lines, const PictureBox& box) {
    bool gone = box.mark == BoxMark::gone;
    wchar_t across = gone ? L'\u254c' : L'\u2500';
    wchar_t side = gone ? L'\u254e' : L'\u2502';
    auto top = lines.Next();
    top.Put(L" \u250c"sv);
    top.PutRepeated(across, 8);
    top.Put(L'\u2510');
    auto middle = lines.Next();
    middle.Put(L' ');
    middle.Put(side);
    PutRightAligned(middle, box.label, kBoxLabelWidth);
    middle.Put(L' ');
    middle.Put(side);
    PutNote(middle, box);
    auto bottom = lines.Next();
    bottom.Put(L" \u2514"sv);
    bottom.PutRepeated(across, 8);
    bottom.Put(L'\u2518');
}

void AddHidden(PanelLines& lines, const ChainPicture& picture, std::int64_t count, Bound bound) {
    if (count == 0 && bound == Bound::exact) return;
    auto line = lines.Next();
    line.Put(L"   \u250a "sv);
    PutBound(line, bound);
    line.PutNumber(count);
    line.Put(L' ');
    line.PutText(picture.hiddenCaption);
}

// The end under the last box's link; a label too long for its row goes on in the next one, cut
// at a blank.
void AddEnd(PanelLines& lines, std::string_view end) {
    std::wstring_view lead = L"   \u25bc "sv;
    while (CharacterCount(end) > kEndRoom) {
        // The last blank among the first kEndRoom + 1 characters, and where the room ends.
        std::size_t blank = 0, roomEnd = 0, at = 0;
        bool found = false;
        for (std::size_t index = 0; index <= kEndRoom; ++index) {
            auto start = at;
            if (NextCharacter(end, at) == L' ' && index > 0) {
                blank = start;
                found = true;
            }
            if (index == kEndRoom) roomEnd = start;
        }
        auto cut = found ? blank : roomEnd;
        auto line = lines.Next();
        line.Put(lead);
        line.PutText(end.substr(0, cut));
        end.remove_prefix(end[cut] == ' ' ? cut + 1 : cut);
        lead = L"     "sv;
    }
    auto line = lines.Next();
    line.Put(lead);
    line.PutText(end);
}

// The chains one under the other, then the loose boxes apart from them, so that no link seems
// to lead to them.
void AddChainLines(PanelLines& lines, const ChainPicture& picture) {
    for (const auto& chain : picture.chains) {
        auto head = lines.Next();
        head.Put(L"  "sv);
        head.PutText(chain.head);
        AddHidden(lines, picture, chain.hiddenBefore, Bound::exact);
        for (const auto& box : chain.boxes) AddLinkedBox(lines, box);
        AddHidden(lines, picture, chain.hiddenAfter, chain.hiddenAfterBound);
        AddEnd(lines, chain.end);
    }
    if (!picture.loose.empty()) lines.Next();
    for (const auto& box : picture.loose) AddLooseBox(lines, box);
}

std::size_t ChainLineCount(const ChainPicture& picture) {
    PanelLines counted(nullptr, 0);
    AddChainLines(counted, picture);
    return counted.Count();
}

void AddFigureLines(PanelLines& lines, const ChainPicture& picture) {
    std::size_t width = 0;
    for (const auto& figure : picture.figures) width = std::max(width, figure.caption.size());
    for (const auto& figure : picture.figures) {
        auto line = lines.Next();
        line.Put(L"  "sv);
        line.PutText(figure.caption);
        line.PutRepeated(L' ', width - CharacterCount(figure.caption));
        line.Put(L" : "sv);
        PutBound(line, figure.bound);
        line.PutNumber(figure.value);
    }
}

// A border row with its corners, its line begun: what follows goes onto the line, which runs on
// to the corner.
LineCursor Border(PanelRow& row, wchar_t left, wchar_t right) {
    row.front() = left;
    row.back() = right;
    LineCursor line(row, L'\u2500');
    line.Put(L'\u2500');
    return line;
}

}  // namespace

// Tries every room from the most boxes the rows could hold down, and keeps the first, largest,
// picture whose rows fit with a blank row above the figures: the room the picture counts in
// (side_picture.hpp) is an estimate of rows that a picture of several chains overstates.
ChainPicture SidePanelPicture(const PictureSource& source, int rows) {
    auto inner = static_cast<std::size_t>(std::max(rows - 2, 0));
    auto most = static_cast<std::size_t>(std::max(rows / kRowsPerBox, 1));
    for (auto boxes = most; boxes >= 2; --boxes) {
        auto picture = source.Picture(boxes);
        if (ChainLineCount(picture) + picture.figures.size() + 1 <= inner) return picture;
    }
    return source.Picture(1);
}

void WriteSidePanelRows(const ChainPicture& picture, int rows, std::vector<PanelRow>& panel) {
    auto inner = static_cast<std::size_t>(std::max(rows - 2, 0));
    panel.resize(inner + 2);
    auto title = Border(panel.front(), L'\u250c', L'\u2510');
    title.Put(L' ');
    title.PutText(picture.title);
    title.Put(L' ');
    for (std::size_t row = 1; row <= inner; ++row) {
        std::fill(panel[row].begin() + 1, panel[row].end() - 1, L' ');
        panel[row].front() = panel[row].back() = L'\u2502';
    }
    PanelLines chain(panel.data() + 1, inner);
    AddChainLines(chain, picture);
    // The figures stand at the bottom, over any chain line that reaches them.
    auto figures = std::min(picture.figures.size(), inner);
    PanelLines figureLines(panel.data() + 1 + inner - figures, figures);
    AddFigureLines(figureLines, picture);
    Border(panel.back(), L'\u2514', L'\u2518').Put(kShownHint);
}

std::vector<std::wstring> SidePanelRows(const ChainPicture& picture, int rows) {
    std::vector<PanelRow> cells;
    WriteSidePanelRows(picture, rows, cells);
    std::vector<std::wstring> panel;
    for (const auto& row : cells) panel.emplace_back(row.begin(), row.end());
    return panel;
}

bool SidePanelFits(int rows, int columns) {
    return columns >= kSidePanelLeft + kSidePanelWidth && rows >= kSidePanelMinRows;
}

}  // namespace console
