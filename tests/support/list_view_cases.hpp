// The tables of the list's pictures, step by step, that the in-process runs and the terminal
// panel are both held against: each program's (programs/NAME/list_pictures.txt, which the pages
// are held against too) and those of programs of the kind a student writes
// (tables/student_pictures.txt); and the one-line form of a picture that the tables use.
//
// A case starts with "== NAME", in the students' table "== NAME: PROGRAM". Each step line gives
// the line typed at that step and the list's picture while the program waits for it; "<Enter>"
// is an empty line, and the last step, "<end>", is the picture once the program has ended:
//
//   typed | the chain | the box just taken off, or - | nodes, allocated, released, unreachable
//
// A chain is its head, its boxes in order (a box's note in brackets, "+N" for N boxes left out),
// and its end; "-" stands for no chain, before the program has given a handle. A line starting
// with '#' is a comment.
#pragma once

#include <string>
#include <vector>

#include "side_picture.hpp"

namespace testing_support {

// The panels that the tables' pictures were made for: 27 rows for the programs' tables, 36 for
// the students'.
inline constexpr int kCaseRows = 27;
inline constexpr int kStudentCaseRows = 36;

struct ViewStep {
    std::string typed;     // the line typed at this step; empty for Enter alone
    bool atEnd = false;    // the step after the program's end, when nothing more is typed
    std::string expected;  // the picture in its one-line form
};

struct ViewCase {
    std::string name;
    std::string program;  // a name of programs/programs.txt, or of a student's program
    std::vector<ViewStep> steps;
};

// Every program's cases, in the order of the list; the students' programs' cases.
std::vector<ViewCase> ViewCases();
std::vector<ViewCase> StudentViewCases();

// "chains | loose boxes | figures", as in the tables.
std::string OneLine(const console::ChainPicture& picture);

// The same form from the parts that a drawn panel shows, each in the tables' form.
std::string OneLine(const std::string& chains, const std::vector<std::string>& loose,
                    const std::vector<std::string>& figures);

// A box as the tables write it: its label, and its note in brackets.
std::string BoxText(const std::string& label, const std::string& note);
// A count as the tables write it: "≥" or "≤" before one that is a bound.
std::string CountText(std::int64_t value, console::Bound bound);

}  // namespace testing_support
