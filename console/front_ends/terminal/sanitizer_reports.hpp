// A program built with a sanitizer (-fsanitize=address, undefined, ...) reports what it found
// on standard error and ends with no handler of ours run: on the window's terminal the report
// would land on the window, and the terminal would be left as the window had it. While the
// window is up the sanitizer writes its reports into a file of ours instead; at its end the
// terminal is given back and the reports follow, as at every end of the window.
#pragma once

namespace console {

// Takes the sanitizer's reports over, when the program has a sanitizer; `giveBack` gives the
// terminal back at once, with nothing but calls that are safe in a signal handler.
void KeepSanitizerReports(void (*giveBack)());

// Writes the reports kept so far to standard error, and lets the sanitizer write there itself
// from now on. Safe inside a signal handler.
void WriteKeptSanitizerReports();

}  // namespace console
