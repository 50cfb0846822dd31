// The start of a console run with a given front end.
#pragma once

#include <memory>
#include <string>

#include "front_end.hpp"

namespace console {

// Starts a fresh console run that presents through `frontEnd`, titled `title`.
void StartConsoleWith(std::unique_ptr<FrontEnd> frontEnd, std::string title);

}  // namespace console
