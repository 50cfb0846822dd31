#include "runtime_error_report.hpp"

#include <algorithm>
#include <cstring>
#include <exception>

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

// Appends text to a NUL-terminated report that has room for it.
struct ReportWriter {
    char* at;

    void Text(std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
        *at = '\0';
    }
    void Decimal(unsigned value) {
        char digits[10];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0) *at++ = digits[--count];
        *at = '\0';
    }
    void FourHexDigits(unsigned value) {
        for (int shift = 12; shift >= 0; shift -= 4)
            *at++ = "0123456789ABCDEF"[(value >> shift) & 0xF];
        *at = '\0';
    }
};

}  // namespace

ReportText RuntimeErrorReportAt(std::uint16_t number, unsigned position) {
    ReportText text{};
    ReportWriter writer{text.data()};
    writer.Text("Runtime error ");
    writer.Decimal(number);
    writer.Text(" at ");
    writer.FourHexDigits(kCodeUnit);
    writer.Text(":");
    writer.FourHexDigits(position & 0xFFFFu);
    writer.Text(".");
    return text;
}

ReportText RuntimeErrorReport(std::uint16_t number, const CallSite& site) {
    return RuntimeErrorReportAt(number, CallSitePosition(site));
}

unsigned PositionOfCode(std::uintptr_t offset) {
    // A program's own code lies close together, so its low 16 bits tell its places apart.
    return static_cast<unsigned>(offset & 0xFFFFu);
}

DetailedReportText DetailedReport(std::string_view detail, const ReportText& report) {
    DetailedReportText text{};
    detail = detail.substr(0, kMaxReportDetail);
    auto* at = std::transform(detail.begin(), detail.end(), text.begin(), [](char c) {
        return static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? '?' : c;
    });
    *at++ = '\n';
    std::strcpy(at, report.data());
    return text;
}

std::string CurrentExceptionMessage() {
    auto current = std::current_exception();
    if (!current) return {};
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (const char* text) {
        return text != nullptr ? text : "";
    } catch (const std::string& text) {
        return text;
    } catch (...) {
    }
    return {};
}

}  // namespace console
