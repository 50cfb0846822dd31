#include "programs.hpp"

#include <stdexcept>
#include <vector>

namespace testing_support {

namespace {

struct Program {
    std::string name;
    std::string path;
};

// PROGRAM_PATHS is made by the build from the list: PROGRAM(name, "path") for each program.
const std::vector<Program>& Programs() {
#define PROGRAM(name, path) Program{#name, path},
    static const std::vector<Program> programs = {PROGRAM_PATHS};
#undef PROGRAM
    return programs;
}

// STUDENT_PATHS the same for the programs of students/.
const std::vector<Program>& Students() {
#define PROGRAM(name, path) Program{#name, path},
    static const std::vector<Program> students = {STUDENT_PATHS};
#undef PROGRAM
    return students;
}

}  // namespace

const std::string& ProgramPath(std::string_view name) {
    for (const auto* list : {&Programs(), &Students()}) {
        for (const auto& program : *list) {
            if (program.name == name) return program.path;
        }
    }
    throw std::invalid_argument("no program " + std::string(name));
}

}  // namespace testing_support
