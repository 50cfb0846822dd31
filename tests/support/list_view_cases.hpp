// The table of the list's pictures, step by step, that the in-process runs and the terminal
// panel are both held against (list_view_cases.txt), and the one-line form of a picture that
// the table uses.
#pragma once

#include <string>
#include <vector>

#include "side_picture.hpp"

namespace testing_support {

// The room for boxes that the table's pictures were made with.
inline constexpr std::size_t kCaseBoxes = 4;

struct ViewStep {
    std::string typed;     // the line typed at this step; empty for Enter alone
    bool atEnd = false;    // the step after the program's end, when nothing more is typed
    std::string expected;  // the picture in its one-line form
};

struct ViewCase {
    std::string name;
    std::string program;  // a name of programs/programs.txt
    std::vector<ViewStep> steps;
};

std::vector<ViewCase> ViewCases();

// "chain | loose | figures", as in the table.
std::string OneLine(const console::ChainPicture& picture);

// The same form from the parts that a drawn panel shows.
std::string OneLine(const std::string& chain, const std::string& loose,
                    const std::vector<long long>& figures);

// A box as the table writes it: its label, and its note in brackets.
std::string BoxText(const std::string& label, const std::string& note);

}  // namespace testing_support
