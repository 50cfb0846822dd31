// The window that a pipe's output stands for: the output put back through the console's own
// character rule, so that a run through a pipe can be held against the window of the table of
// worked examples.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The 25 lines of the window after `output`, trailing blanks dropped. A form feed is a cleared
// window, and a line end is Enter's new line, except the one the pipe writes when a line
// reached the right margin and the window went on to the next line by itself.
std::vector<std::string> ReplayedWindow(std::string_view output);

}  // namespace testing_support
