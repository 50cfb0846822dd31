#include "panel_reading.hpp"

#include "list_view_cases.hpp"

namespace testing_support {

std::u32string Decoded(const std::string& utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? byte : static_cast<char32_t>(byte & (0x3F >> (length - 1)));
        for (std::size_t k = 1; k < static_cast<std::size_t>(length) && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return text;
}

std::string Encoded(std::u32string_view text) {
    std::string utf8;
    for (char32_t code : text) {
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

std::string Trimmed(std::u32string_view text) {
    auto begin = text.find_first_not_of(U' ');
    if (begin == std::u32string_view::npos) return "";
    return Encoded(text.substr(begin, text.find_last_not_of(U' ') - begin + 1));
}

std::string LastLine(const std::vector<std::string>& lines) {
    std::string last;
    for (const auto& line : lines) {
        if (auto window = Trimmed(Decoded(line).substr(0, 80)); !window.empty()) last = window;
    }
    return last;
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

// A count as drawn, "≥ 12" say, in the tables' form: "≥12".
std::string CountIn(std::u32string_view text) {
    std::string count;
    if (!text.empty() && (text[0] == U'\u2265' || text[0] == U'\u2264')) {
        count = text[0] == U'\u2265' ? "\u2265" : "\u2264";
        text.remove_prefix(2);
    }
    return count + Trimmed(text.substr(0, text.find(U' ')));
}

// The box whose middle row is `middle`, in the tables' form.
std::string BoxIn(const std::u32string& middle) {
    return BoxText(Trimmed(middle.substr(2, 8)), NoteIn(middle));
}

bool IsHead(const std::u32string& row) {
    return row.starts_with(U"  ") && row[2] != U' ' && row.find(U" : ") == std::u32string::npos;
}

// The chain whose head is at `at`, in the tables' form; `at` goes to the row behind its end.
std::optional<std::string> ChainIn(const std::vector<std::u32string>& inner, std::size_t& at) {
    std::string chain = Trimmed(inner[at]);
    for (++at; at < inner.size(); ++at) {
        const auto& row = inner[at];
        if (row[3] == U'\u250a') {
            chain += " +" + CountIn(std::u32string_view(row).substr(5));
        } else if (row[1] == U'\u250c' && row[3] == U'\u25bc' && at + 2 < inner.size()) {
            const auto& middle = inner[at + 1];
            if (middle[1] != U'\u2502' || middle[10] != U'\u2502' ||
                inner[at + 2][1] != U'\u2514' || inner[at + 2][3] != U'\u252c')
                return std::nullopt;
            chain += " " + BoxIn(middle);
            at += 2;
        } else if (row[3] == U'\u25bc') {
            chain += " " + Trimmed(row.substr(4));
            // An end too long for a row goes on in the next, under its start.
            for (++at; at < inner.size() && inner[at].starts_with(U"     ") && inner[at][5] != U' ';
                 ++at)
                chain += " " + Trimmed(inner[at]);
            return chain;
        } else {
            return std::nullopt;  // the chain breaks off
        }
    }
    return std::nullopt;
}

}  // namespace

// The panel read back in the tables' one-line form; none when no whole panel is drawn, a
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

    std::string chains;
    std::size_t at = 0;
    while (at < inner.size() && IsHead(inner[at])) {
        auto chain = ChainIn(inner, at);
        if (!chain) return std::nullopt;
        chains += (chains.empty() ? "" : " ") + *chain;
    }
    if (at < inner.size() && Trimmed(inner[at]).empty()) ++at;  // the loose boxes stand apart
    std::vector<std::string> loose;
    for (; at + 2 < inner.size() && inner[at][1] == U'\u250c'; at += 3)
        loose.push_back(BoxIn(inner[at + 1]));
    std::vector<std::string> figures;
    for (const auto& row : inner) {
        auto colon = row.find(U" : ");
        if (colon != std::u32string::npos)
            figures.push_back(CountIn(std::u32string_view(row).substr(colon + 3)));
    }
    if (chains.empty() && figures.empty()) return std::nullopt;
    return OneLine(chains, loose, figures);
}

}  // namespace testing_support
