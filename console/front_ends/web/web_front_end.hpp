// The front end for a web page: the page draws the window, and the program sleeps, without
// blocking the page, while it waits for a key.
#pragma once

#include <memory>

#include "front_end.hpp"

namespace console {

std::unique_ptr<FrontEnd> MakeWebFrontEnd();

}  // namespace console
