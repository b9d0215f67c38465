// The debug windows' number texts against printf's, which they stand in for.

#include "brindle/debug_ui/debug_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The largest float has 39 digits before the point, so with sign, point and three decimals it
// takes 44 characters; the buffer leaves ample room.
std::string printf_fixed3(float value)
{
    char text[512];
    std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(value));
    return text;
}

// Written in place and appended to a line, which must agree.
std::string our_fixed3(float value)
{
    // The string is built from what write_fixed3 returns, so the buffer needs no terminating zero.
    char text[kDebugNumberRoom];
    const std::string written(text, write_fixed3(text, value));
    // The leading "x" shows that appending keeps what the line already holds.
    std::string line = "x";
    append_fixed3(line, value);
    EXPECT_EQ(line, "x" + written);
    return written;
}

TEST(DebugText, Fixed3AsPrintf)
{
    // As worked ties, 0.0625 is 62.5 thousandths and gives 0.062, while 0.1875 is 187.5 and gives
    // 0.188. A small negative keeps its sign: -4e-4 reads -0.000.
    const float values[] = {0.0f, -0.0f, 0.4f, 0.9f, 1.0f, -0.3f,
                            // Exact ties go to the even thousandth, as printf rounds them.
                            0.0625f, 0.1875f, -0.0625f, 2.5e-4f, -4e-4f, 0.9995f, 0.0005f, 123456.789f,
                            -98765.4321f, 16777216.0f, 1e12f, -3.4e38f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN()};
    for (const float value : values)
        EXPECT_EQ(our_fixed3(value), printf_fixed3(value)) << value;
}

// Every float around the ones the windows show (0 to 1 and a little past), a stride of
// bit patterns, and values of every magnitude.
TEST(DebugText, Fixed3AsPrintfOverARange)
{
    // Returns whether the texts agree, so the loops can stop at the first mismatch instead of
    // reporting thousands.
    const auto check = [](float value) {
        const std::string ours = our_fixed3(value);
        const std::string theirs = printf_fixed3(value);
        if (ours != theirs)
            ADD_FAILURE() << ours << " for " << theirs;
        return ours == theirs;
    };
    // Steps of half a thousandth from -1.5 to 1.5 hit the rounding borders; step 125 is 0.0625, an
    // exact tie. The neighbouring floats on both sides must round away from the border correctly.
    for (std::int32_t step = -3000; step <= 3000; ++step) {
        const float near_grid = static_cast<float>(step) / 2000.0f;
        if (!check(near_grid) || !check(std::nextafter(near_grid, 10.0f)) ||
            !check(std::nextafter(near_grid, -10.0f)))
            return;
    }
    // The counter needs 64 bits: a 32-bit one could not exceed 0xFFFFFFFF and the loop would not
    // end. The stride of 458759 gives 9363 patterns, with infinities aside, NaNs and both signs
    // among them.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65537u * 7u) {
        const auto word = static_cast<std::uint32_t>(bits);
        float value = 0.0f;
        // Copying the bytes is the defined way to read a bit pattern as a float.
        std::memcpy(&value, &word, sizeof(value));
        if (!check(value))
            return;
    }
}

TEST(DebugText, DecimalAsPrintf)
{
    // The smallest 64-bit value has no positive counterpart, so simply negating it would overflow.
    const std::int64_t values[] = {0,
                                   7,
                                   -1,
                                   5150,
                                   10000000,
                                   2147483647,
                                   -2147483648LL,
                                   std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
    for (const std::int64_t value : values) {
        // The longest text is 20 characters, a sign and 19 digits, plus the terminating zero.
        char text[32];
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(value));
        std::string line = "Objects: ";
        append_decimal(line, value);
        EXPECT_EQ(line, std::string("Objects: ") + text);
        char written[kDebugNumberRoom];
        EXPECT_EQ(std::string(written, write_decimal(written, value)), text);
    }
}

} // namespace
