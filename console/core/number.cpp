#include "number.hpp"

namespace console {

namespace {

std::optional<unsigned> DigitValue(char c, unsigned base) {
    unsigned value;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A' + 10);
    } else if (base == 16 && c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a' + 10);
    } else {
        return std::nullopt;
    }
    return value;
}

// The magnitude of a digit string, or nothing when it is empty, holds another character, or
// exceeds the limit.
std::optional<std::uint32_t> Magnitude(std::string_view digits, unsigned base,
                                       std::uint32_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        auto digit = DigitValue(c, base);
        if (!digit) return std::nullopt;
        magnitude = magnitude * base + *digit;
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::uint32_t>(magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    std::optional<std::uint32_t> magnitude;
    if (!token.empty() && token.front() == '$') {
        magnitude = Magnitude(token.substr(1), 16, 0xFFFFFFFFu);
    } else {
        magnitude = Magnitude(token, 10, 2147483647u);
    }
    if (!magnitude) return std::nullopt;
    // Negation in unsigned arithmetic, so that -$80000000 wraps as the 32-bit pattern does.
    std::uint32_t bits = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(bits);
}

}  // namespace console
