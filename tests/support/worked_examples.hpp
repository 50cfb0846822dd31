// The worked example of each program (programs/NAME/worked_example.txt), which every front end
// runs: "type LINE" for each line typed and ended by Enter ("type" alone for Enter alone);
// "screen", then the window's 25 lines once the program has ended (trailing blanks dropped), then
// "end"; and "exit N", the exit code. Outside the window's lines, a line starting with '#' is a
// comment.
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

// Every program's worked example, in the order of the list.
std::vector<WorkedExample> WorkedExamples();
// The worked example in the file at `path`, of the program named.
WorkedExample WorkedExampleIn(const std::string& path, const std::string& program);

// What a pipe gets for the typed lines: each line and its line end.
std::string TypedInput(const WorkedExample& example);

}  // namespace testing_support
