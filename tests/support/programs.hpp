// Where the built programs are, by the names of programs/programs.txt, and the students'
// programs of students/, by their names.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// The built program's path, or the student's program's; throws for a name that is neither.
const std::string& ProgramPath(std::string_view name);

}  // namespace testing_support
