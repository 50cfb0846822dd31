// The number reader against an oracle written from the accepted form alone: an optional sign,
// then decimal digits up to 2147483647, or "$" and hexadecimal digits that fit in 32 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "number.hpp"

namespace {

bool IsDecimal(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexadecimal(char c) {
    return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value the token stands for, read as the low 16 bits of its 32-bit pattern.
std::optional<int> Oracle(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    bool hexadecimal = !token.empty() && token[0] == '$';
    if (hexadecimal) token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    for (char c : token) {
        if (!(hexadecimal ? IsHexadecimal(c) : IsDecimal(c))) return std::nullopt;
    }
    auto significant = token.substr(std::min(token.find_first_not_of('0'), token.size()));
    if (hexadecimal && significant.size() > 8) return std::nullopt;
    if (!hexadecimal &&
        (significant.size() > 10 || (significant.size() == 10 && significant > "2147483647"))) {
        return std::nullopt;
    }
    std::string digits(significant.empty() ? "0" : significant);
    auto magnitude = std::strtoull(digits.c_str(), nullptr, hexadecimal ? 16 : 10);
    auto low =
        static_cast<long long>(negative ? (0x10000 - magnitude % 0x10000) : magnitude) % 0x10000;
    return low >= 0x8000 ? static_cast<int>(low - 0x10000) : static_cast<int>(low);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view token(reinterpret_cast<const char*>(data), size);
    auto expected = Oracle(token);
    auto value = console::ParseInteger(token);
    if (value.has_value() != expected.has_value()) std::abort();
    if (value && console::LowWord(*value) != *expected) std::abort();
    return 0;
}
