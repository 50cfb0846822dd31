// The number reader: turns one typed token into the integer it stands for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

// Only this many leading characters of a token count; the rest are dropped.
inline constexpr std::size_t kCountedTokenLength = 32;

// Accepts an optional "+" or "-", then either decimal digits (magnitude at most 2147483647) or "$"
// and hexadecimal digits (any 32-bit pattern, read as two's complement). Anything else is no
// number.
std::optional<std::int32_t> ParseInteger(std::string_view token);

// The low 16 bits of a 32-bit value, read as a signed 16-bit integer: there is no range error.
constexpr std::int16_t LowWord(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace console
