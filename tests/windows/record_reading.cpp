// Reads a run's record file from standard input as the page's player reads it (ReadRecordFile),
// and writes each step rebuilt from it: a line "== N: what the step was" (N from 1, as the title
// counts), then the step's screen as text. A file that cannot be read ends it with 1.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "list_recorder.hpp"
#include "record_source.hpp"
#include "window_layout.hpp"

int main() {
    // Binary both ways: the file's bytes as they are, and the text as Linux's would be.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::string lines{std::istreambuf_iterator<char>(std::cin), {}};
    // The list's side of the record, as a program that makes a list operation has it: the file's
    // list parts are read, and its list steps named from them.
    OfferListRecorder();
    auto reading = console::ReadRecordFile();
    if (!reading->AddLines(lines)) return 1;
    auto& source = reading->Source();
    for (std::size_t step = 0; step < source.Steps(); ++step) {
        std::cout << "== " << step + 1 << ": " << source.DescriptionOf(step) << '\n'
                  << console::ScreenAsText(source.ScreenAt(step));
    }
    return source.Steps() == 0 ? 1 : 0;
}
