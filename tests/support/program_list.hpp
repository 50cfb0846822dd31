// The programs of programs/programs.txt, read from the source tree, and the files of each
// program's folder there (programs/NAME/), where its tables lie: its worked example and the
// pictures of its list.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The names, in the order of the list.
std::vector<std::string> ListedPrograms();

// The file `name` in the program's folder.
std::string ProgramFile(const std::string& program, const std::string& name);

}  // namespace testing_support
