// The table of worked examples (tables/worked_examples.txt) that every front end runs: the lines
// typed, the window's 25 lines once the program has ended, and the exit code.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct WorkedExample {
    std::string program;
    std::vector<std::string> typed;   // each line ended by Enter
    std::vector<std::string> screen;  // trailing blanks dropped
    int exitCode = 0;
};

// The cases of the table in the source tree, and of the table at `path`.
std::vector<WorkedExample> WorkedExamples();
std::vector<WorkedExample> WorkedExamplesIn(const std::string& path);

// What a pipe gets for the typed lines: each line and its line end.
std::string TypedInput(const WorkedExample& example);

}  // namespace testing_support
