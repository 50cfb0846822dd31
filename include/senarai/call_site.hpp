// A place in the programs' code that called a console operation or asked for heap storage; the
// run-time error report names it.
#pragma once

// Every header of the console and the list needs C++17 or later (std::string_view, inline
// variables) and includes this one before it declares anything, so that a compiler that takes an
// older standard (clang before version 16 does by default) names the cause before anything else
// fails.
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 201703L
#error "The senarai headers need C++17 or later: compile with -std=c++17 (or -std=c++20)."
#endif

struct CallSite {
    const char* file;
    unsigned line;
    // Where an operation of the library calls another on the program's behalf (EnterList's
    // reads), the program's own call: the report names that place, and keeps the position this
    // site gives.
    const CallSite* caller = nullptr;

    // As a default argument, the place of the call that leaves the argument out.
    static constexpr CallSite Here(const char* file = __builtin_FILE(),
                                   unsigned line = __builtin_LINE()) {
        return {file, line};
    }
};
