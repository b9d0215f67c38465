/*
 * Tables of short texts pin down how manifest values are trimmed, split at commas and turned into
 * numbers. The number parsers return whether the text was accepted and write their output only
 * then. The loops preset that output to 7, so a rejected text must leave 7 behind.
 */
#include "brindle/sprites/manifest_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/comma_decimal_locale.h"

namespace {

TEST(ManifestText, TrimTakesOnlyAsciiWhiteSpace)
{
    EXPECT_EQ(manifest_trim(" \t\v\f\r\n a b \r\n"), "a b");
    EXPECT_EQ(manifest_trim(" \t "), "");
    // 0xA0 is the no-break space in Latin-1 but can also be the tail of a UTF-8 character, which
    // trimming would cut apart.
    EXPECT_EQ(manifest_trim("\xa0x\xa0"), "\xa0x\xa0");
}

struct SplitCase {
    const char* text;
    std::vector<std::string> items;
};

TEST(ManifestText, SplitsAtTopLevelCommasOnly)
{
    // A final comma adds no item when nothing follows it, but a space after it does: "a," gives
    // one item and "a, " two. A closing bracket with no partner stops the commas after it from
    // splitting. Quotes do not protect a comma.
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {" a , b ", {"a", "b"}},
        {"a,", {"a"}},
        {"a, ", {"a", ""}},
        {",", {""}},
        {"a,,b", {"a", "", "b"}},
        {"[1, 2], {x = 1, y = 2}, (p, q)", {"[1, 2]", "{x = 1, y = 2}", "(p, q)"}},
        {"[1, 2)], 3, 4", {"[1, 2)], 3, 4"}},
        {"1], 2, [3", {"1], 2, [3"}},
        {"\"a, b\"", {"\"a", "b\""}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(manifest_split_list(c.text), c.items) << c.text;
}

TEST(ManifestText, IntegersAreWholeBase10TextKeptAsLow32Bits)
{
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Values are read as 64-bit and cut to 32: 4294967297 is 2^32 + 1, so 1 remains, and
    // 2147483648 is 2^31, which becomes INT32_MIN. One past the 64-bit maximum is refused.
    const Case cases[] = {
        {"0", true, 0},
        {"+17", true, 17},
        {"-17", true, -17},
        {"2147483648", true, INT32_MIN},
        {"4294967297", true, 1},
        {"9223372036854775807", true, -1},
        {"9223372036854775808", false, 7},
        {"-9223372036854775808", true, 0},
        {"", false, 7},
        {"+", false, 7},
        {"-", false, 7},
        {"+-3", false, 7},
        {"8px", false, 7},
        {"0x10", false, 7},
        {" 3", false, 7},
        {"1.0", false, 7},
    };
    for (const Case& c : cases) {
        std::int32_t value = 7;
        EXPECT_EQ(manifest_parse_int(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ManifestText, FloatsTakeDecimalHexAndSpelledValues)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // 1e300 fits a double but not a float, so it is accepted as infinity. 1e400 and 1e-400 are
    // outside even the double range and are refused.
    const Case cases[] = {
        {"12", true, 12.0f},          {"-0.5", true, -0.5f},
        {"+2.5e1", true, 25.0f},      {".5", true, 0.5f},
        {"5.", true, 5.0f},           {"0x1p3", true, 8.0f},
        {"-0x10", true, -16.0f},      {"1e300", true, INFINITY},
        {"inf", true, INFINITY},      {"-Infinity", true, -INFINITY},
        {"1e400", false, 7.0f},       {"1e-400", false, 7.0f},
        {"12 # twelve", false, 7.0f}, {"", false, 7.0f},
        {"1,5", false, 7.0f},         {"+-1", false, 7.0f},
        {"0x", false, 7.0f},          {"abc", false, 7.0f},
    };
    for (const Case& c : cases) {
        float value = 7.0f;
        EXPECT_EQ(manifest_parse_float(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float value = 0.0f;
    // NaN is not equal to itself, so it can't go through the table's equality check.
    EXPECT_TRUE(manifest_parse_float("nan", value));
    EXPECT_TRUE(std::isnan(value));
}

TEST(ManifestText, FloatsIgnoreTheLocale)
{
    qt_test::CommaDecimalLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no comma-decimal locale could be made";
    float value = 0.0f;
    EXPECT_TRUE(manifest_parse_float("0.25", value));
    EXPECT_EQ(value, 0.25f);
    EXPECT_FALSE(manifest_parse_float("0,5", value));
}

} // namespace
