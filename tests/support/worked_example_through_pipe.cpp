// Runs a built or installed program through pipes with the lines of its worked examples, and
// holds the window that its output stands for against the table's:
//   worked_example_through_pipe TABLE PROGRAM PATH
// It ends with 0 when every case of PROGRAM gives the table's window and exit code, and says
// what differs otherwise.
#include <cstdio>
#include <string>

#include "pipe_replay.hpp"
#include "run_program.hpp"
#include "worked_examples.hpp"

namespace {

using namespace testing_support;

bool Differs(const WorkedExample& example, const RunResult& run) {
    auto window = ReplayedWindow(run.output);
    bool differs = false;
    for (std::size_t line = 0; line < example.screen.size() || line < window.size(); ++line) {
        auto expected = line < example.screen.size() ? example.screen[line] : "";
        auto shown = line < window.size() ? window[line] : "";
        if (expected == shown) continue;
        std::printf("line %zu: expected \"%s\", the pipe gave \"%s\"\n", line + 1, expected.c_str(),
                    shown.c_str());
        differs = true;
    }
    if (run.exitCode != example.exitCode) {
        std::printf("exit code %d, expected %d\n", run.exitCode, example.exitCode);
        differs = true;
    }
    if (!run.errors.empty()) {
        std::printf("standard error: %s\n", run.errors.c_str());
        differs = true;
    }
    return differs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TABLE PROGRAM PATH\n", argv[0]);
        return 2;
    }
    const std::string program = argv[2];
    int cases = 0;
    int failed = 0;
    for (const auto& example : WorkedExamplesIn(argv[1])) {
        if (example.program != program) continue;
        ++cases;
        if (Differs(example, RunProgram(argv[3], TypedInput(example)))) ++failed;
    }
    if (cases == 0) std::printf("no worked example of %s in %s\n", program.c_str(), argv[1]);
    return cases > 0 && failed == 0 ? 0 : 1;
}
