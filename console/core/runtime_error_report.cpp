#include "runtime_error_report.hpp"

#include <cstdio>
#include <string_view>

namespace console {

namespace {

// The programs' own code is code unit 1 in every report.
constexpr unsigned kCodeUnit = 1;

// A position for a call site that is the same in every run and build of one source, and differs
// between call sites: a hash of the file's name (not its directory, whether a slash or, from a
// Windows compiler, a backslash ends it) and the line in it.
unsigned CallSitePosition(const CallSite& site) {
    std::string_view file = site.file;
    if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    std::uint32_t hash = 2166136261u;
    auto mix = [&hash](std::uint32_t byte) { hash = (hash ^ byte) * 16777619u; };
    for (char c : file) mix(static_cast<unsigned char>(c));
    for (int shift = 0; shift < 32; shift += 8) mix((site.line >> shift) & 0xFFu);
    return (hash ^ (hash >> 16)) & 0xFFFFu;
}

}  // namespace

ReportText RuntimeErrorReport(std::uint16_t number, const CallSite& site) {
    ReportText text{};
    std::snprintf(text.data(), text.size(), "Runtime error %u at %04X:%04X.", unsigned{number},
                  kCodeUnit, CallSitePosition(site));
    return text;
}

}  // namespace console
