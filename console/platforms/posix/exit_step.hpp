// Notes that the process is on its way out; true when it already was, inside its exit handlers,
// where exit must not be called again.
#pragma once

namespace console {

bool MarkProcessExiting();

}  // namespace console
