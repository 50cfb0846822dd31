// Runs a built or installed program through pipes with the lines of its worked example, and
// holds the window that its output stands for against the example's:
//   worked_example_through_pipe EXAMPLE PATH
// EXAMPLE is the program's worked_example.txt. It ends with 0 when the run gives the example's
// window and exit code, and says what differs otherwise.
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s EXAMPLE PATH\n", argv[0]);
        return 2;
    }
    const auto example = WorkedExampleIn(argv[1], argv[2]);
    if (example.screen.empty()) {
        std::printf("no window in %s\n", argv[1]);
        return 1;
    }
    return Differs(example, RunProgram(argv[2], TypedInput(example))) ? 1 : 0;
}
