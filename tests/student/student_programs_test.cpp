// Programs of the kind a student writes (programs/), built against the installed library through
// pkg-config and through its CMake package, each run through pipes and in a terminal of 120
// columns, against the table of students' programs (tables/student_programs.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "run_program.hpp"
#include "tmux_terminal.hpp"

namespace {

using namespace std::chrono_literals;
using testing_support::RunProgram;
using testing_support::TmuxTerminal;

struct StudentCase {
    std::string program;
    std::vector<std::string> typed;      // each line ended by Enter
    std::vector<std::string> computing;  // shown while the program still computes
    std::vector<std::string> lines;      // shown at the end; a pipe's output, line by line
    std::vector<std::string> report;     // its position as XXXX; none after a normal end
    std::string site;                    // where a call site's report says it happened
    std::string fault;                   // where a fault's report says it happened, with -g
    std::string cause;                   // what the report says caused it
    std::string place;                   // the faulting place
    bool atOnce = false;                 // the fault came inside the console: no box
    int exitCode = 0;
};

std::vector<std::string> BlockOf(std::istream& table) {
    std::vector<std::string> block;
    for (std::string line; std::getline(table, line) && line != "end";) block.push_back(line);
    return block;
}

std::vector<StudentCase> ReadCases(const std::string& path) {
    std::ifstream table(path);
    if (!table) throw std::runtime_error("no table " + path);
    std::vector<StudentCase> cases;
    for (std::string line; std::getline(table, line);) {
        if (line.starts_with("case ")) {
            cases.emplace_back().program = line.substr(5);
        } else if (line == "type" || line.starts_with("type ")) {
            cases.back().typed.push_back(line.size() > 5 ? line.substr(5) : "");
        } else if (line == "computing") {
            cases.back().computing = BlockOf(table);
        } else if (line == "lines") {
            cases.back().lines = BlockOf(table);
        } else if (line == "report") {
            cases.back().report = BlockOf(table);
        } else if (line.starts_with("site ")) {
            cases.back().site = line.substr(5);
        } else if (line.starts_with("fault ")) {
            cases.back().fault = line.substr(6);
        } else if (line.starts_with("cause ")) {
            cases.back().cause = line.substr(6);
        } else if (line.starts_with("place ")) {
            cases.back().place = line.substr(6);
        } else if (line == "at once") {
            cases.back().atOnce = true;
        } else if (line.starts_with("exit ")) {
            cases.back().exitCode = std::stoi(line.substr(5));
        }
    }
    return cases;
}

const std::vector<StudentCase>& Cases() {
    static const auto cases = ReadCases(STUDENT_PROGRAMS_TABLE);
    return cases;
}

// How the programs were built: through pkg-config, and through the CMake package, each without
// and with debug information (-g).
const std::vector<std::string> kBuilds = {"pkg-config", "cmake", "pkg-config-g", "cmake-g"};

bool WithDebugInformation(const std::string& build) {
    return build.ends_with("-g");
}

// The report's lines as a build gives them: after the report, where and why.
std::vector<std::string> ReportOf(const StudentCase& c, const std::string& build) {
    auto lines = c.report;
    if (lines.empty()) return lines;
    if (!c.site.empty()) {
        lines.push_back("Tempat: " + c.site);
    } else if (WithDebugInformation(build)) {
        lines.push_back("Tempat: " + c.fault);
    } else {
        lines.push_back("Tempat: tak diketahui; kompilasi dengan -g agar disebut");
    }
    lines.push_back("Sebab: " + c.cause);
    return lines;
}

std::string PathOf(const std::string& build, const std::string& program) {
    return std::string(STUDENT_BUILDS) + "/" + build + "/" + program;
}

std::string Input(const StudentCase& c) {
    std::string input;
    for (const auto& line : c.typed) input += line + "\n";
    return input;
}

std::string WithLineEnds(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The report's position ("Runtime error N at 0001:XXXX."), or "" when none.
std::string PositionIn(const std::string& text) {
    std::smatch found;
    static const std::regex report("Runtime error [0-9]+ at 0001:([0-9A-F]{4})\\.");
    return std::regex_search(text, found, report) ? found[1].str() : "";
}

std::vector<std::string> WithPosition(std::vector<std::string> report,
                                      const std::string& position) {
    for (auto& line : report) {
        if (auto at = line.find("0001:XXXX"); at != std::string::npos)
            line.replace(at + 5, 4, position);
    }
    return report;
}

// The window's first `count` lines in a pane that shows the title line above them, each cut to
// the window's 80 columns (the list's panel stands to the right) and its trailing blanks.
std::vector<std::string> WindowLines(const std::vector<std::string>& pane, std::size_t count) {
    std::vector<std::string> lines;
    for (std::size_t line = 1; line <= count && line < pane.size(); ++line) {
        auto cells = pane[line].substr(0, 80);
        cells.erase(cells.find_last_not_of(' ') + 1);
        lines.push_back(cells);
    }
    return lines;
}

bool Inactive(const std::vector<std::string>& pane) {
    return !pane.empty() && pane[0].starts_with(" (Inactive ");
}

// The lines of text inside the report's box: from its stop mark down to its first empty line.
std::vector<std::string> BoxLines(const std::vector<std::string>& pane) {
    const std::string border = "│";
    const std::string mark = border + "   X   ";
    std::vector<std::string> lines;
    bool inside = false;
    for (const auto& row : pane) {
        auto left = row.find(inside ? border : mark);
        if (left == std::string::npos) continue;
        auto start = left + mark.size();
        auto right = row.find(border, start);
        bool underMark =
            !inside || row.compare(left, mark.size(), border + std::string(7, ' ')) == 0;
        if (right == std::string::npos || !underMark) break;
        auto text = row.substr(start, right - start);
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.empty()) break;
        lines.push_back(text);
        inside = true;
    }
    return lines;
}

// The lines' words, one blank between each two.
std::string Words(const std::vector<std::string>& lines) {
    std::string words;
    for (const auto& line : lines) {
        std::istringstream in(line);
        for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
    }
    return words;
}

struct Run {
    std::size_t index;  // of the case in the table
    std::string build;
};

void PrintTo(const Run& run, std::ostream* out) {
    *out << Cases()[run.index].program << " (" << run.build << ")";
}

std::string NameOf(const ::testing::TestParamInfo<Run>& info) {
    const auto& c = Cases()[info.param.index];
    auto name = c.program + (c.place.empty() ? "" : "_" + c.place) + "_" + info.param.build;
    for (auto& character : name)
        if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
    return name;
}

std::vector<Run> Runs() {
    std::vector<Run> runs;
    for (const auto& build : kBuilds)
        for (std::size_t index = 0; index < Cases().size(); ++index) runs.push_back({index, build});
    return runs;
}

class StudentProgram : public ::testing::TestWithParam<Run> {
  protected:
    const StudentCase& Case() const { return Cases()[GetParam().index]; }
    std::vector<std::string> Report() const { return ReportOf(Case(), GetParam().build); }
    std::string Path() const { return PathOf(GetParam().build, Case().program); }
};

TEST_P(StudentProgram, ThroughAPipeEverythingWrittenArrivesBeforeTheReport) {
    const auto& c = Case();
    auto run = RunProgram(Path(), Input(c), {.timeLimit = 20s});
    EXPECT_EQ(run.output, WithLineEnds(c.lines));
    if (c.report.empty()) {
        EXPECT_EQ(run.errors, "");
    } else {
        auto position = PositionIn(run.errors);
        ASSERT_FALSE(position.empty()) << run.errors;
        EXPECT_EQ(run.errors, WithLineEnds(WithPosition(Report(), position)));
    }
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.signal, 0);
}

TEST_P(StudentProgram, InATerminalTheWindowStaysThenTheTerminalIsGivenBack) {
    const auto& c = Case();
    TmuxTerminal terminal(Path(), 120, 27);
    // The window is up, its title line the program's path, before anything is typed; a fault
    // inside the console may take it away at once.
    ASSERT_TRUE(c.atOnce || terminal.WaitFor([&](const auto& pane) {
        return !pane.empty() && (pane[0].starts_with(" /") || Inactive(pane));
    })) << terminal.Text();
    if (!c.computing.empty()) {
        // The computation takes four seconds by the clock, with no console operation: the lines
        // written before its last three show while it goes on, before the line after them and
        // the end. However slow the machine, that leaves three seconds to see them in.
        auto computing = c.computing;
        computing.push_back("");
        bool shownWhileComputing = false;
        EXPECT_TRUE(terminal.WaitFor(
            [&](const auto& pane) {
                auto lines = WindowLines(pane, computing.size());
                shownWhileComputing = !Inactive(pane) && lines == computing;
                bool computed = lines.size() == computing.size() && !lines.back().empty();
                return shownWhileComputing || computed || Inactive(pane);
            },
            30s))
            << terminal.Text();
        EXPECT_TRUE(shownWhileComputing) << "shown only once the computation had ended:\n"
                                         << terminal.Text();
    }
    for (const auto& line : c.typed) {
        terminal.Type(line);
        terminal.Press("Enter");
    }
    std::string position;
    if (c.atOnce) {
        auto piped = RunProgram(Path(), Input(c), {.timeLimit = 20s});
        position = PositionIn(piped.errors);
    } else if (c.report.empty()) {
        ASSERT_TRUE(terminal.WaitFor([](const auto& pane) { return Inactive(pane); }, 15s))
            << terminal.Text();
        EXPECT_EQ(WindowLines(terminal.Lines(), c.lines.size()), c.lines) << terminal.Text();
        terminal.Press("Escape");
    } else {
        // The box wraps a line longer than the window's room at a blank: its words are the
        // report's, in order.
        ASSERT_TRUE(terminal.WaitFor([&](const auto& pane) {
            return Words(BoxLines(pane)).ends_with(Words({Report().back()}));
        })) << terminal.Text();
        auto pane = terminal.Lines();
        for (const auto& line : BoxLines(pane)) {
            if (position.empty()) position = PositionIn(line);
        }
        EXPECT_EQ(WindowLines(pane, c.lines.size()), c.lines) << terminal.Text();
        EXPECT_EQ(Words(BoxLines(pane)), Words(WithPosition(Report(), position)))
            << terminal.Text();
        // The same program and place give the same report in every run.
        auto piped = RunProgram(Path(), Input(c), {.timeLimit = 20s});
        EXPECT_EQ(PositionIn(piped.errors), position);
        terminal.Press("Enter");
    }
    EXPECT_EQ(terminal.WaitForExit(), c.exitCode);
    EXPECT_TRUE(terminal.SettingsRestored());
    EXPECT_FALSE(terminal.AlternateScreenOn());
    // The report stays in the terminal once the window has gone, from standard error.
    if (!c.report.empty()) {
        auto report = WithPosition(Report(), position);
        EXPECT_TRUE(terminal.WaitForHistory([&](const auto& history) {
            return std::search(history.begin(), history.end(), report.begin(), report.end()) !=
                   history.end();
        })) << ::testing::PrintToString(terminal.History());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StudentProgram, ::testing::ValuesIn(Runs()), NameOf);

// Each faulting place of a program has a report position of its own, the same in every run.
TEST(StudentPrograms, EachFaultingPlaceHasItsOwnPositionInEveryRun) {
    for (const auto& build : kBuilds) {
        std::map<std::string, std::map<std::string, std::string>> positions;  // program, place
        for (const auto& c : Cases()) {
            if (c.report.empty()) continue;
            auto first = RunProgram(PathOf(build, c.program), Input(c), {.timeLimit = 20s});
            auto again = RunProgram(PathOf(build, c.program), Input(c), {.timeLimit = 20s});
            EXPECT_EQ(PositionIn(first.errors), PositionIn(again.errors)) << c.place;
            positions[c.program][c.place] = PositionIn(first.errors);
        }
        for (const auto& [program, places] : positions) {
            std::map<std::string, std::string> placeOf;
            for (const auto& [place, position] : places) {
                EXPECT_TRUE(placeOf.emplace(position, place).second)
                    << build << " " << program << ": " << place << " and " << placeOf[position];
            }
        }
    }
}

}  // namespace
