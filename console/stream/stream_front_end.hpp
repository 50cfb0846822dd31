// The front end for pipes and files: output events become bytes on standard output, and the bytes
// of standard input become keys.
#pragma once

#include <memory>

#include "front_end.hpp"

namespace console {

std::unique_ptr<FrontEnd> MakeStreamFrontEnd(int inputFd, int outputFd, int errorFd);

}  // namespace console
