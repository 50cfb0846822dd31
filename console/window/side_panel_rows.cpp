#include "side_panel_rows.hpp"

#include <algorithm>

namespace console {

namespace {

constexpr std::wstring_view kShownHint = L" F2: sembunyikan ";
constexpr int kInnerWidth = kSidePanelWidth - 2;
constexpr int kBoxLabelWidth = 7;
constexpr int kRowsPerBox = 3;

// The picture's texts are UTF-8: ASCII but for a few marks ("→"), each one column wide.
std::wstring Wide(const std::string& text) {
    std::wstring wide;
    for (std::size_t at = 0; at < text.size();) {
        auto lead = static_cast<unsigned char>(text[at]);
        int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        auto code = static_cast<char32_t>(more == 0 ? lead : lead & (0x3F >> more));
        for (++at; more > 0 && at < text.size(); --more, ++at)
            code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3Fu);
        wide.push_back(static_cast<wchar_t>(code));
    }
    return wide;
}

std::wstring Fitted(std::wstring text, std::size_t width) {
    text.resize(width, L' ');
    return text;
}

std::wstring RightAligned(const std::string& text, std::size_t width) {
    auto wide = Wide(text);
    return wide.size() >= width ? wide : std::wstring(width - wide.size(), L' ') + wide;
}

std::wstring NoteOf(const PictureBox& box) {
    return box.note.empty() ? L"" : L"  \u25c4 " + Wide(box.note);
}

// A box of the chain: the link comes in at the top and goes on at the bottom, in the column of
// the head's arrow.
void AddLinkedBox(std::vector<std::wstring>& lines, const PictureBox& box) {
    lines.push_back(L" \u250c\u2500\u25bc\u2500\u2500\u2500\u2500\u2500\u2500\u2510");
    lines.push_back(L" \u2502" + RightAligned(box.label, kBoxLabelWidth) + L" \u2502" +
                    NoteOf(box));
    lines.push_back(L" \u2514\u2500\u252c\u2500\u2500\u2500\u2500\u2500\u2500\u2518");
}

// A box off the chain: no links; dashed once its storage is given back.
void AddLooseBox(std::vector<std::wstring>& lines, const PictureBox& box) {
    bool gone = box.mark == BoxMark::gone;
    std::wstring across(8, gone ? L'\u254c' : L'\u2500');
    wchar_t side = gone ? L'\u254e' : L'\u2502';
    lines.push_back(L" \u250c" + across + L"\u2510");
    lines.push_back(L" " + std::wstring(1, side) + RightAligned(box.label, kBoxLabelWidth) + L" " +
                    std::wstring(1, side) + NoteOf(box));
    lines.push_back(L" \u2514" + across + L"\u2518");
}

std::wstring BoundOf(Bound bound) {
    return bound == Bound::atLeast ? L"\u2265 " : bound == Bound::atMost ? L"\u2264 " : L"";
}

void AddHidden(std::vector<std::wstring>& lines, const ChainPicture& picture, std::int64_t count,
               Bound bound) {
    if (count == 0 && bound == Bound::exact) return;
    lines.push_back(L"   \u250a " + BoundOf(bound) + std::to_wstring(count) + L" " +
                    Wide(picture.hiddenCaption));
}

// The end under the last box's link; a label too long for its row goes on in the next one, cut
// at a blank.
void AddEnd(std::vector<std::wstring>& lines, std::wstring end) {
    constexpr std::size_t kRoom = kInnerWidth - 5;
    std::wstring_view lead = L"   \u25bc ";
    while (end.size() > kRoom) {
        auto cut = end.rfind(L' ', kRoom);
        if (cut == std::wstring::npos || cut == 0) cut = kRoom;
        lines.push_back(std::wstring(lead) + end.substr(0, cut));
        end.erase(0, end[cut] == L' ' ? cut + 1 : cut);
        lead = L"     ";
    }
    lines.push_back(std::wstring(lead) + end);
}

// The chains one under the other, then the loose boxes apart from them, so that no link seems
// to lead to them.
std::vector<std::wstring> ChainLines(const ChainPicture& picture) {
    std::vector<std::wstring> lines;
    for (const auto& chain : picture.chains) {
        lines.push_back(L"  " + Wide(chain.head));
        AddHidden(lines, picture, chain.hiddenBefore, Bound::exact);
        for (const auto& box : chain.boxes) AddLinkedBox(lines, box);
        AddHidden(lines, picture, chain.hiddenAfter, chain.hiddenAfterBound);
        AddEnd(lines, Wide(chain.end));
    }
    if (!picture.loose.empty()) lines.emplace_back();
    for (const auto& box : picture.loose) AddLooseBox(lines, box);
    return lines;
}

std::vector<std::wstring> FigureLines(const ChainPicture& picture) {
    std::size_t width = 0;
    for (const auto& figure : picture.figures) width = std::max(width, figure.caption.size());
    std::vector<std::wstring> lines;
    for (const auto& figure : picture.figures) {
        lines.push_back(L"  " + Fitted(Wide(figure.caption), width) + L" : " +
                        BoundOf(figure.bound) + std::to_wstring(figure.value));
    }
    return lines;
}

std::wstring Border(wchar_t left, std::wstring_view caption, wchar_t right) {
    std::wstring line = left + std::wstring(1, L'\u2500') + std::wstring(caption);
    line.resize(kSidePanelWidth - 1, L'\u2500');
    return line + right;
}

}  // namespace

// Tries every room up to the most boxes the rows could hold, and keeps the largest picture whose
// rows fit with a blank row above the figures: the room the picture counts in (side_picture.hpp)
// is an estimate of rows that a picture of several chains overstates.
ChainPicture SidePanelPicture(const PictureSource& source, int rows) {
    auto inner = static_cast<std::size_t>(std::max(rows - 2, 0));
    auto most = static_cast<std::size_t>(std::max(rows / kRowsPerBox, 1));
    auto best = source.Picture(1);
    for (std::size_t boxes = 2; boxes <= most; ++boxes) {
        auto picture = source.Picture(boxes);
        if (ChainLines(picture).size() + picture.figures.size() + 1 > inner) continue;
        best = std::move(picture);
    }
    return best;
}

std::vector<std::wstring> SidePanelRows(const ChainPicture& picture, int rows) {
    auto inner = static_cast<std::size_t>(std::max(rows - 2, 0));
    auto chain = ChainLines(picture);
    auto figures = FigureLines(picture);
    std::vector<std::wstring> content(inner, std::wstring());
    for (std::size_t line = 0; line < chain.size() && line < inner; ++line)
        content[line] = chain[line];
    for (std::size_t line = 0; line < figures.size() && line < inner; ++line)
        content[inner - figures.size() + line] = figures[line];

    std::vector<std::wstring> panel{
        Border(L'\u250c', L" " + Wide(picture.title) + L" ", L'\u2510')};
    for (const auto& line : content)
        panel.push_back(L"\u2502" + Fitted(line, kInnerWidth) + L"\u2502");
    panel.push_back(Border(L'\u2514', kShownHint, L'\u2518'));
    return panel;
}

bool SidePanelFits(int rows, int columns) {
    return columns >= kSidePanelLeft + kSidePanelWidth && rows >= kSidePanelMinRows;
}

}  // namespace console
