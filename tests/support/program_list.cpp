#include "program_list.hpp"

#include <fstream>
#include <stdexcept>

namespace testing_support {

// A line of the list is a name, a tab and the descriptions; a line starting with '#' is a
// comment.
std::vector<std::string> ListedPrograms() {
    const std::string path = PROGRAMS_DIR "/programs.txt";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with("#")) continue;
        names.push_back(line.substr(0, line.find('\t')));
    }
    return names;
}

std::string ProgramFile(const std::string& program, const std::string& name) {
    return PROGRAMS_DIR "/" + program + "/" + name;
}

}  // namespace testing_support
