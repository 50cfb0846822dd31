#include "list_view_cases.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

std::string Trimmed(const std::string& text) {
    auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

ViewStep StepOf(const std::string& line) {
    auto bar = line.find('|');
    if (bar == std::string::npos) throw std::runtime_error("a step without '|': " + line);
    auto typed = Trimmed(line.substr(0, bar));
    ViewStep step{typed, typed == "<end>", Trimmed(line.substr(bar + 1))};
    if (typed == "<Enter>" || step.atEnd) step.typed.clear();
    return step;
}

}  // namespace

std::vector<ViewCase> ViewCases() {
    std::ifstream file(LIST_VIEW_CASES);
    if (!file) throw std::runtime_error("cannot read " LIST_VIEW_CASES);
    std::vector<ViewCase> cases;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with("#")) continue;
        if (line.starts_with("== ")) {
            auto colon = line.rfind(':');
            cases.push_back({line.substr(3, colon - 3), Trimmed(line.substr(colon + 1)), {}});
        } else if (!cases.empty()) {
            cases.back().steps.push_back(StepOf(line));
        }
    }
    return cases;
}

std::string BoxText(const std::string& label, const std::string& note) {
    return note.empty() ? label : label + "(" + note + ")";
}

std::string OneLine(const std::string& chain, const std::string& loose,
                    const std::vector<long long>& figures) {
    std::string line = chain + " | " + (loose.empty() ? "-" : loose) + " |";
    for (auto figure : figures) line += " " + std::to_string(figure);
    return line;
}

std::string OneLine(const console::ChainPicture& picture) {
    std::string chain = picture.head;
    if (picture.hiddenBefore > 0) chain += " +" + std::to_string(picture.hiddenBefore);
    for (const auto& box : picture.boxes) chain += " " + BoxText(box.label, box.note);
    if (picture.hiddenAfter > 0) chain += " +" + std::to_string(picture.hiddenAfter);
    chain += " " + picture.end;
    std::string loose = picture.loose ? BoxText(picture.loose->label, picture.loose->note) : "";
    std::vector<long long> figures;
    for (const auto& figure : picture.figures) figures.push_back(figure.value);
    return OneLine(chain, loose, figures);
}

}  // namespace testing_support
