// The front end for pipes and files: output events become bytes on standard output, and the bytes
// of standard input become keys, through a port of the platform's (stream_port.hpp).
#pragma once

#include <memory>

#include "front_end.hpp"
#include "stream_port.hpp"

namespace console {

std::unique_ptr<FrontEnd> MakeStreamFrontEnd(std::unique_ptr<StreamPort> port);

}  // namespace console
