#include "runtime_error_report.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <typeinfo>

#include <senarai/console.hpp>

namespace console {

namespace {

// The programs' own code is code unit 1 in every report.
constexpr unsigned kCodeUnit = 1;

// The report's lines after it, in the student's language; the manual gives them in English.
constexpr std::string_view kPlaceCaption = "Tempat: ";
constexpr std::string_view kFunctionCaption = ", fungsi ";
constexpr std::string_view kPlaceUnknown = "tak diketahui; kompilasi dengan -g agar disebut";
constexpr std::string_view kCauseCaption = "Sebab: ";

// The file's name without its directory, whether a slash or, from a Windows compiler, a
// backslash ends it.
std::string_view BaseName(std::string_view file) {
    if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    return file;
}

// A position for a call site that is the same in every run and build of one source, and differs
// between call sites: a hash of the file's base name and the line in it.
unsigned CallSitePosition(std::string_view file, unsigned line) {
    std::uint32_t hash = 2166136261u;
    auto mix = [&hash](std::uint32_t byte) { hash = (hash ^ byte) * 16777619u; };
    for (char c : BaseName(file)) mix(static_cast<unsigned char>(c));
    for (int shift = 0; shift < 32; shift += 8) mix((line >> shift) & 0xFFu);
    return (hash ^ (hash >> 16)) & 0xFFFFu;
}

// Appends text to a NUL-terminated report, as far as its room `end` goes.
struct ReportWriter {
    char* at;
    char* end;  // the last byte, kept for the NUL

    void Text(std::string_view text) {
        auto count = std::min(text.size(), static_cast<std::size_t>(end - at));
        std::memcpy(at, text.data(), count);
        at += count;
        *at = '\0';
    }
    void Decimal(unsigned value) {
        char digits[10];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0 && at < end) *at++ = digits[--count];
        *at = '\0';
    }
    void FourHexDigits(unsigned value) {
        for (int shift = 12; shift >= 0 && at < end; shift -= 4)
            *at++ = "0123456789ABCDEF"[(value >> shift) & 0xF];
        *at = '\0';
    }
    // A line of the program's own text (an exception's message), control characters as '?'.
    void Shown(std::string_view text) {
        for (char c : text) {
            if (at == end) break;
            *at++ = static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? '?' : c;
        }
        *at = '\0';
    }
};

template <std::size_t size>
ReportWriter WriterInto(std::array<char, size>& text) {
    return {text.data(), text.data() + size - 1};
}

// The cause that a run-time error has when whoever raised it said none.
std::string_view CauseOfNumber(std::uint16_t number) {
    switch (number) {
        case kErrorInvalidNumber:
            return "yang diketik bukan bilangan bulat";
        case kErrorDivisionByZero:
            return "pembagian dengan nol";
        case kErrorStackOverflow:
            return "rekursi tanpa akhir";
        case kErrorHeapExhausted:
            return "memori heap habis";
        case kErrorInvalidPointer:
            return "yang dilepas bukan simpul yang hidup";
        case kErrorMemoryAccess:
            return "penunjuk null atau rusak dipakai";
        case kErrorUncaughtException:
            return "pengecualian tidak ditangkap";
        default:
            return {};
    }
}

void PlaceLine(ReportWriter& writer, const ReportPlace& place) {
    writer.Text(kPlaceCaption);
    if (!place.Known()) {
        writer.Text(kPlaceUnknown);
        return;
    }
    writer.Shown(place.file.data());
    writer.Text(":");
    writer.Decimal(place.line);
    if (place.function[0] != '\0') {
        writer.Text(kFunctionCaption);
        writer.Shown(place.function.data());
    }
}

}  // namespace

ReportText RuntimeErrorReportAt(std::uint16_t number, unsigned position) {
    ReportText text{};
    auto writer = WriterInto(text);
    writer.Text("Runtime error ");
    writer.Decimal(number);
    writer.Text(" at ");
    writer.FourHexDigits(kCodeUnit);
    writer.Text(":");
    writer.FourHexDigits(position & 0xFFFFu);
    writer.Text(".");
    return text;
}

unsigned RuntimeErrorPosition(const CallSite& site) {
    return CallSitePosition(site.file, site.line);
}

ReportText RuntimeErrorReport(std::uint16_t number, const CallSite& site) {
    return RuntimeErrorReportAt(number, RuntimeErrorPosition(site));
}

ReportPlace PlaceOfCallSite(const CallSite& site) {
    const auto& program = site.caller != nullptr ? *site.caller : site;
    ReportPlace place;
    CopyCut(place.file, BaseName(program.file));
    place.line = program.line;
    return place;
}

unsigned PositionOfPlace(const ReportPlace& place) {
    return CallSitePosition(place.file.data(), place.line);
}

unsigned PositionOfCode(std::uintptr_t offset) {
    // A program's own code lies close together, so its low 16 bits tell its places apart.
    return static_cast<unsigned>(offset & 0xFFFFu);
}

FullReportText FullReport(const FaultReport& report) {
    FullReportText text{};
    auto writer = WriterInto(text);
    if (!report.detail.empty()) {
        writer.Shown(report.detail.substr(0, kMaxReportDetail));
        writer.Text("\n");
    }
    writer.Text(RuntimeErrorReportAt(report.number, report.position).data());
    if (!ReportsNameThePlace()) return text;
    writer.Text("\n");
    PlaceLine(writer, report.place);
    auto cause = report.cause.empty() ? CauseOfNumber(report.number) : report.cause;
    if (!cause.empty()) {
        writer.Text("\n");
        writer.Text(kCauseCaption);
        writer.Text(cause);
    }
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

std::string CurrentExceptionType() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) return {};
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && readable ? readable.get() : type->name();
    // The library's own spelling of its strings, as a program spells them.
    if (name.starts_with("std::__cxx11::")) name.erase(5, 9);
    if (name == "std::basic_string<char, std::char_traits<char>, std::allocator<char> >")
        name = "std::string";
    return name;
}

std::string CauseOfUncaught(std::string_view type) {
    if (type.empty()) return std::string(CauseOfNumber(kErrorUncaughtException));
    return "pengecualian " + std::string(type) + " tidak ditangkap";
}

}  // namespace console
