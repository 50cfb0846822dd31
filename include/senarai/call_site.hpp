// A place in the programs' code that called a console operation or asked for heap storage; the
// run-time error report names it.
#pragma once

struct CallSite {
    const char* file;
    unsigned line;

    // As a default argument, the place of the call that leaves the argument out.
    static constexpr CallSite Here(const char* file = __builtin_FILE(),
                                   unsigned line = __builtin_LINE()) {
        return {file, line};
    }
};
