/*
 * Reads worked example files line by line into typed lines, window and exit code, and joins the
 * typed lines back into one input text.
 */
#include "worked_examples.hpp"

#include <fstream>
#include <stdexcept>

#include "program_list.hpp"

namespace testing_support {

std::vector<WorkedExample> WorkedExamples() {
    std::vector<WorkedExample> examples;
    for (const auto& program : ListedPrograms())
        examples.push_back(WorkedExampleIn(ProgramFile(program, "worked_example.txt"), program));
    return examples;
}

WorkedExample WorkedExampleIn(const std::string& path, const std::string& program) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    WorkedExample example{program, {}, {}, 0};
    bool inScreen = false;
    for (std::string line; std::getline(file, line);) {
        // Tested first, so a window line such as "exit 3" stays screen text; only a line that is
        // exactly "end" closes the window.
        if (inScreen) {
            if (line == "end") {
                inScreen = false;
            } else {
                example.screen.push_back(line);
            }
        } else if (line == "type" || line.starts_with("type ")) {
            // A bare "type" has 4 characters, where substr(5) would throw, so it gives an empty
            // line; "type 12" gives "12".
            example.typed.push_back(line.size() > 5 ? line.substr(5) : "");
        } else if (line == "screen") {
            inScreen = true;
        } else if (line.starts_with("exit ")) {
            // std::stoi throws if no number follows.
            example.exitCode = std::stoi(line.substr(5));
        }
    }
    return example;
}

std::string TypedInput(const WorkedExample& example) {
    std::string input;
    for (const auto& line : example.typed) input += line + "\n";
    return input;
}

}  // namespace testing_support
