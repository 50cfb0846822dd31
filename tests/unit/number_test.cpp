/*
 * A single table drives the test: each token is converted and cut to 16 bits, and the outcome, a
 * number or nothing, must equal the one tabled beside it.
 */
#include "number.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace console {
namespace {

struct TokenCase {
    std::string token;
    std::optional<std::int16_t> result;  // nothing: the token is no integer
};

// What a read yields for a token: the conversion, then the low 16 bits.
std::optional<std::int16_t> Read(const std::string& token) {
    // The range is judged on the full value, before the cut: 40000 is accepted and becomes -25536,
    // while 2147483648 is refused. Hexadecimal tokens reach further, up to eight significant
    // digits, so $FFFFFFFF is accepted and reads as -1.
    auto value = ParseInteger(token);
    // A refused token stays distinct from one that reads as 0, such as "$10000", whose low 16 bits
    // are all zero.
    if (!value) return std::nullopt;
    return LowWord(*value);
}

TEST(NumberReader, ConvertsTokensAndKeepsTheLowSixteenBits) {
    const TokenCase cases[] = {
        {"42", 42},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"$1F", 31},
        {"$1f", 31},
        {"-$10", -16},
        {"+$a", 10},
        {"$FFFF", -1},
        {"$10000", 0},
        {"$FFFFFFFF", -1},
        {"$00000000FFFFFFFF", -1},
        {"-$80000000", 0},
        {"40000", -25536},
        {"70000", 4464},
        {"75535", 9999},
        {"65537", 1},
        {"65542", 6},
        {"32767", 32767},
        {"32768", -32768},
        {"-32768", -32768},
        {"-32769", 32767},
        {"2147483647", -1},
        {"-2147483647", 1},
        {"42abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x1F", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"-$", std::nullopt},
        {"$G", std::nullopt},
        {"$-1", std::nullopt},
        {"$$1", std::nullopt},
        {"1$", std::nullopt},
        {"$100000000", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"\xB2", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes keep the empty token visible in a failure message.
        EXPECT_EQ(Read(c.token), c.result) << "token \"" << c.token << "\"";
    }
}

}  // namespace
}  // namespace console
