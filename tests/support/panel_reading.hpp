// Reading the list panel back off a terminal's screen, in the one-line form of the table of
// pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Where the panel stands on a wide terminal.
inline constexpr std::size_t kPanelLeft = 81;
inline constexpr std::size_t kPanelWidth = 32;

std::u32string Decoded(const std::string& utf8);
// Characters of the first plane in UTF-8, as the tables are written.
std::string Encoded(std::u32string_view text);
// Without its leading and trailing blanks, in UTF-8.
std::string Trimmed(std::u32string_view text);

// The last line of the window's own 80 columns in the pane's lines that is not empty.
std::string LastLine(const std::vector<std::string>& lines);

// The panel in the pane's lines, in the tables' one-line form; none when no whole panel is
// drawn, a border is broken, or a box is not closed.
std::optional<std::string> PanelOneLine(const std::vector<std::string>& lines);

}  // namespace testing_support
