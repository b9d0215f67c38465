#include "base/digit_value.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The C library's conversion of the one byte in the given base: its value, or the
// sentinel when it reads no digit.
int digit_value_by_strtol(char c, int base, int none)
{
    const char text[2] = {c, '\0'};
    char* end = nullptr;
    const long value = std::strtol(text, &end, base);
    return end == text ? none : int(value);
}

TEST(DigitValue, EveryByteAsTheCLibraryReadsIt)
{
    for (int byte = 1; byte < 256; ++byte) {
        const char c = char(byte);
        if (c == '+' || c == '-' || c == ' ' || (c >= '\t' && c <= '\r')) {
            EXPECT_EQ(hex_digit(c), -1) << byte;
            EXPECT_EQ(digit_value(c), 99) << byte;
            continue; // signs and spaces alone read no digit, but strtol skips them
        }
        EXPECT_EQ(hex_digit(c), digit_value_by_strtol(c, 16, -1)) << byte;
        EXPECT_EQ(digit_value(c), digit_value_by_strtol(c, 36, 99)) << byte;
    }
    EXPECT_EQ(hex_digit('\0'), -1);
    EXPECT_EQ(digit_value('\0'), 99);
}

} // namespace
