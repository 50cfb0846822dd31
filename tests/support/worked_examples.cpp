/*
 * Parses a line-based table into examples, each keyword line filling the example that the latest
 * "case" line began, and joins an example's typed lines into program input.
 */
#include "worked_examples.hpp"

#include <fstream>
#include <stdexcept>

namespace testing_support {

std::vector<WorkedExample> WorkedExamples() {
    return WorkedExamplesIn(WORKED_EXAMPLES_PATH);
}

std::vector<WorkedExample> WorkedExamplesIn(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<WorkedExample> examples;
    bool inScreen = false;
    for (std::string line; std::getline(file, line);) {
        // Screen rows are taken verbatim and tested first, so a row reading "case x" or an empty
        // one stays window text until a bare "end".
        if (inScreen) {
            if (line == "end") {
                inScreen = false;
            } else {
                examples.back().screen.push_back(line);
            }
        } else if (line.starts_with("case ")) {
            examples.push_back({line.substr(5), {}, {}, 0});
        } else if (line == "type" || line.starts_with("type ")) {
            // A bare "type" is Enter on an empty line, while "type 5" yields "5".
            examples.back().typed.push_back(line.size() > 5 ? line.substr(5) : "");
        } else if (line == "screen") {
            inScreen = true;
        } else if (line.starts_with("exit ")) {
            examples.back().exitCode = std::stoi(line.substr(5));
        }
    }
    return examples;
}

std::string TypedInput(const WorkedExample& example) {
    std::string input;
    for (const auto& line : example.typed) input += line + "\n";
    return input;
}

}  // namespace testing_support
