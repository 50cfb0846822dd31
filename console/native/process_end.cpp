// Kept in a file of its own: a harness that runs a whole program inside its own process links
// its own EndProcess in place of this one.
#include "process_end.hpp"

#include <cstdlib>

namespace console {

void EndProcess(int exitCode) {
    std::exit(exitCode);
}

}  // namespace console
