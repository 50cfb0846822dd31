// Which of a program's files are its own, and a function's name as its source spells it: the rules
// by which a fault's report names the program's place (fault_report_text.hpp).
#include <array>
#include <cstring>
#include <string_view>

#include "fault_report_text.hpp"

namespace console {

namespace {

// The library's own sources, relative to its source folder (made by the build).
constexpr std::string_view kLibraryFiles[] = {
#include "library_files.inc"
};

// Parts of the paths under which a compiler keeps its headers and run-time sources, Debian's
// and MinGW's alike (MinGW's start-up code and threads come with debug information): code of
// theirs linked or inlined into the program is not the program's place.
constexpr std::string_view kSystemPathParts[] = {"/include/c++/",     "/lib/gcc/",
                                                 "-mingw32/include/", "/mingw64/include/",
                                                 "/ucrt64/include/",  "/usr/include/",
                                                 "\\include\\c++\\",  "\\lib\\gcc\\",
                                                 "mingw-w64-crt/",    "mingw-w64-libraries/",
                                                 "libgcc/",           "libstdc++-v3/",
                                                 "<built-in>"};

bool EndsWithPart(std::string_view path, std::string_view part) {
    if (path.size() < part.size()) return false;
    if (path.substr(path.size() - part.size()) != part) return false;
    if (path.size() == part.size()) return true;
    char before = path[path.size() - part.size() - 1];
    return before == '/' || before == '\\';
}

// Reads a <source-name>, a length and that many characters, from `at`.
bool SourceName(std::string_view& at, std::string_view& name) {
    std::size_t length = 0;
    std::size_t digits = 0;
    while (digits < at.size() && at[digits] >= '0' && at[digits] <= '9')
        length = length * 10 + static_cast<std::size_t>(at[digits++] - '0');
    if (digits == 0 || length > at.size() - digits) return false;
    name = at.substr(digits, length);
    at.remove_prefix(digits + length);
    return true;
}

struct NameWriter {
    std::array<char, 64>& into;
    std::size_t used = 0;

    void Add(std::string_view part) {
        for (char c : part) {
            if (used + 1 >= into.size()) break;
            into[used++] = c;
        }
        into[used] = '\0';
    }
    void Component(std::string_view part) {
        if (used > 0) Add("::");
        Add(part);
    }
};

}  // namespace

bool IsProgramsOwnFile(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::string_view file(path);
    if (file.starts_with("/usr/")) return false;
    for (auto part : kSystemPathParts) {
        if (file.find(part) != std::string_view::npos) return false;
    }
    for (auto own : kLibraryFiles) {
        if (EndsWithPart(file, own)) return false;
    }
    return true;
}

// The Itanium C++ ABI's encoding of a function's name, as far as a program's own functions need:
// its namespaces and classes, a constructor or destructor, and the name; what follows it (the
// parameters, template arguments) is left out. Anything else keeps its linkage name.
void ReadableFunctionName(const char* linkageName, std::array<char, 64>& into) {
    into[0] = '\0';
    if (linkageName == nullptr) return;
    std::string_view at(linkageName);
    NameWriter writer{into};
    if (!at.starts_with("_Z")) {
        writer.Add(at);
        return;
    }
    at.remove_prefix(2);
    if (at.starts_with("L")) at.remove_prefix(1);
    bool nested = at.starts_with("N");
    if (nested) {
        at.remove_prefix(1);
        while (!at.empty() && std::strchr("rVKRO", at.front()) != nullptr) at.remove_prefix(1);
    }
    std::string_view last;
    bool named = false;
    while (!at.empty() && at.front() != 'E') {
        std::string_view name;
        if (at.starts_with("St")) {
            writer.Component("std");
            at.remove_prefix(2);
        } else if (at.starts_with("C1") || at.starts_with("C2") || at.starts_with("C3")) {
            writer.Component(last);
            at.remove_prefix(2);
        } else if (at.starts_with("D0") || at.starts_with("D1") || at.starts_with("D2")) {
            writer.Component("~");
            writer.Add(last);
            at.remove_prefix(2);
        } else if (SourceName(at, name)) {
            if (name != "_GLOBAL__N_1") writer.Component(name);
            last = name;
        } else {
            break;
        }
        named = true;
        if (!nested) break;
    }
    if (!named) {
        writer.used = 0;
        writer.Add(linkageName);
    }
}

}  // namespace console
