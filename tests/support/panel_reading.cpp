#include "panel_reading.hpp"

#include "list_view_cases.hpp"

namespace testing_support {

std::u32string Decoded(const std::string& utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return text;
}

std::string Trimmed(std::u32string_view text) {
    auto begin = text.find_first_not_of(U' ');
    if (begin == std::u32string_view::npos) return "";
    text = text.substr(begin, text.find_last_not_of(U' ') - begin + 1);
    return {text.begin(), text.end()};  // labels, notes and figures are plain ASCII
}

namespace {

// The panel's rows, cut out of the pane's lines.
std::vector<std::u32string> PanelRows(const std::vector<std::string>& lines) {
    std::vector<std::u32string> rows;
    for (const auto& line : lines) {
        auto text = Decoded(line);
        text.resize(kPanelLeft + kPanelWidth, U' ');
        rows.emplace_back(text.begin() + kPanelLeft, text.begin() + kPanelLeft + kPanelWidth);
    }
    return rows;
}

// The note beside a box, after its arrow.
std::string NoteIn(const std::u32string& row) {
    auto arrow = row.find(U'\u25c4');
    return arrow == std::u32string::npos ? "" : Trimmed(row.substr(arrow + 1));
}

}  // namespace

// The panel read back in the table's one-line form; none when no whole panel is drawn, a
// border is broken, or a box is not closed.
std::optional<std::string> PanelOneLine(const std::vector<std::string>& lines) {
    auto rows = PanelRows(lines);
    if (rows.size() < 3 || !rows[0].starts_with(U"\u250c\u2500 ") || rows[0].back() != U'\u2510')
        return std::nullopt;
    std::vector<std::u32string> inner;
    for (std::size_t row = 1; row < rows.size() && !rows[row].starts_with(U"\u2514"); ++row) {
        if (rows[row].front() != U'\u2502' || rows[row].back() != U'\u2502') return std::nullopt;
        inner.push_back(rows[row].substr(1, kPanelWidth - 2));
    }
    if (inner.size() + 1 >= rows.size() || rows[inner.size() + 1].back() != U'\u2518')
        return std::nullopt;

    std::string chain = Trimmed(inner[0]);
    std::size_t at = 1;
    for (; at < inner.size(); ++at) {
        const auto& row = inner[at];
        if (row[3] == U'\u250a') {
            chain += " +" + Trimmed(row.substr(5, row.find(U' ', 5) - 5));
        } else if (row[1] == U'\u250c' && row[3] == U'\u25bc' && at + 2 < inner.size()) {
            const auto& middle = inner[at + 1];
            if (middle[1] != U'\u2502' || middle[10] != U'\u2502' ||
                inner[at + 2][1] != U'\u2514' || inner[at + 2][3] != U'\u252c')
                return std::nullopt;
            chain += " " + testing_support::BoxText(Trimmed(middle.substr(2, 8)), NoteIn(middle));
            at += 2;
        } else if (row[3] == U'\u25bc') {
            chain += " " + Trimmed(row.substr(4));
            break;
        } else {
            return std::nullopt;  // the chain breaks off
        }
    }
    std::string loose;
    if (at + 3 < inner.size() && inner[at + 2][1] == U'\u250c') {
        const auto& middle = inner[at + 3];
        loose = testing_support::BoxText(Trimmed(middle.substr(2, 8)), NoteIn(middle));
    }
    std::vector<long long> figures;
    for (const auto& row : inner) {
        auto colon = row.find(U" : ");
        if (colon != std::u32string::npos)
            figures.push_back(std::stoll(Trimmed(row.substr(colon + 3))));
    }
    return testing_support::OneLine(chain, loose, figures);
}

}  // namespace testing_support
