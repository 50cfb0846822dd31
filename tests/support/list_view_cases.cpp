/*
 * Reads tables of cases into steps that pair a typed line with an expected picture, and writes a
 * picture in the same one-line form, so the two can be compared as strings. Both public readers go
 * through CasesIn, which opens a case at a "== " line and passes the step lines under it to
 * StepOf. The picture overload of OneLine turns boxes and counts into text; the overload taking
 * parts joins them, so the separators are settled in one place. Nothing is cached: each call reads
 * its files again.
 */
#include "list_view_cases.hpp"

#include <fstream>
#include <stdexcept>

#include "program_list.hpp"

namespace testing_support {

namespace {

std::string Trimmed(const std::string& text) {
    auto begin = text.find_first_not_of(' ');
    // All blanks or empty: without this return, substr would get npos as its start and throw.
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

ViewStep StepOf(const std::string& line) {
    // Only the first bar splits the line; later ones belong to the expected picture.
    auto bar = line.find('|');
    if (bar == std::string::npos) throw std::runtime_error("a step without '|': " + line);
    auto typed = Trimmed(line.substr(0, bar));
    ViewStep step{typed, typed == "<end>", Trimmed(line.substr(bar + 1))};
    // The markers are not text to type. atEnd, set above, still tells the end from a bare Enter.
    if (typed == "<Enter>" || step.atEnd) step.typed.clear();
    return step;
}

// The cases of the file at `path`: of `program`, or, when that is empty, of the program each
// case names after its name.
std::vector<ViewCase> CasesIn(const std::string& path, const std::string& program) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<ViewCase> cases;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with("#")) continue;
        if (line.starts_with("== ") && !program.empty()) {
            cases.push_back({line.substr(3), program, {}});
        } else if (line.starts_with("== ")) {
            // In "== A: p" the colon is at 4, so the name is substr(3, 1), "A", and the program is
            // "p".
            auto colon = line.rfind(':');
            if (colon == std::string::npos)
                throw std::runtime_error("a case without a program: " + line);
            // Lines before the first case header are dropped, as there is no case to hold them.
            cases.push_back({line.substr(3, colon - 3), Trimmed(line.substr(colon + 1)), {}});
        } else if (!cases.empty()) {
            cases.back().steps.push_back(StepOf(line));
        }
    }
    return cases;
}

}  // namespace

std::vector<ViewCase> ViewCases() {
    std::vector<ViewCase> cases;
    for (const auto& program : ListedPrograms()) {
        auto own = CasesIn(ProgramFile(program, "list_pictures.txt"), program);
        cases.insert(cases.end(), own.begin(), own.end());
    }
    return cases;
}

std::vector<ViewCase> StudentViewCases() {
    return CasesIn(STUDENT_VIEW_CASES, "");
}

std::string BoxText(const std::string& label, const std::string& note) {
    return note.empty() ? label : label + "(" + note + ")";
}

std::string CountText(std::int64_t value, console::Bound bound) {
    auto prefix = bound == console::Bound::atLeast  ? "\u2265"
                  : bound == console::Bound::atMost ? "\u2264"
                                                    : "";
    return prefix + std::to_string(value);
}

std::string OneLine(const std::string& chains, const std::vector<std::string>& loose,
                    const std::vector<std::string>& figures) {
    std::string line = (chains.empty() ? "-" : chains) + " |";
    for (const auto& box : loose) line += " " + box;
    if (loose.empty()) line += " -";
    line += " |";
    for (const auto& figure : figures) line += " " + figure;
    return line;
}

std::string OneLine(const console::ChainPicture& picture) {
    std::string chains;
    for (const auto& chain : picture.chains) {
        if (!chains.empty()) chains += " ";
        chains += chain.head;
        if (chain.hiddenBefore > 0) chains += " +" + std::to_string(chain.hiddenBefore);
        for (const auto& box : chain.boxes) chains += " " + BoxText(box.label, box.note);
        // A bound is written even when the count is 0: at least 0 gives "+≥0", while an exact 0
        // gives nothing.
        if (chain.hiddenAfter > 0 || chain.hiddenAfterBound != console::Bound::exact)
            chains += " +" + CountText(chain.hiddenAfter, chain.hiddenAfterBound);
        chains += " " + chain.end;
    }
    std::vector<std::string> loose, figures;
    for (const auto& box : picture.loose) loose.push_back(BoxText(box.label, box.note));
    for (const auto& figure : picture.figures)
        figures.push_back(CountText(figure.value, figure.bound));
    return OneLine(chains, loose, figures);
}

}  // namespace testing_support
