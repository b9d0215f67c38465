/*
 * Checks two ways of writing a float as text: format_float_shortest, which adds digits until the
 * text reads back to the same float, and format_float_g9, which uses nine significant digits.
 * Small tables fix the known edges; large sets of bit patterns are then compared with a Python
 * model. For those, the patterns go to a file, one per line, the model answers with one text per
 * line, and both are walked in step, so their order must not change. Values travel as bits, which
 * keeps negative zero and the NaNs exact.
 */
#include "extract/tables/float_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/comma_decimal_locale.h"
#include "support/test_support.h"
#include "tables_fixture.h"

namespace {

float float_test_of_bits(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

struct FloatCase {
    float value;
    const char* text;
};

std::vector<FloatCase> float_test_cases()
{
    // The texts follow the rules of %g: trailing zeros go, and the exponent form starts once the
    // exponent reaches the precision, so 100000000 becomes 1e+08. 1234567 needs seven digits,
    // since six give 1.23457e+06, another float. The least subnormal is 1.4013e-45 although 1e-45
    // would read back to it too, so the text isn't always the shortest one possible.
    return {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {3.0f, "3"},
        {100000000.0f, "1e+08"},
        {1e10f, "1e+10"},
        {0.5f, "0.5"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {-2.0f, "-2"},
        {16777217.0f, "16777216"}, // rounds to 2^24 as a float
        {0.3f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {float_test_of_bits(0x3F800001), "1.0000001"},
        {123456.7f, "123456.7"},
        {float_test_of_bits(0x3DD6C275), "0.104863085"}, // needs nine digits
        {float_test_of_bits(0xC7EA3135), "-119906.414"},
        {1234567.0f, "1234567"},
        {float_test_of_bits(0x00000001), "1.4013e-45"}, // the least subnormal
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "-nan"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
}

TEST(FormatFloatShortest, TableOfValues)
{
    for (const FloatCase& c : float_test_cases())
        EXPECT_EQ(extract::format_float_shortest(c.value), c.text) << std::bit_cast<std::uint32_t>(c.value);
}

// A library that sets a comma decimal point must not reach the tables.
TEST(FormatFloatShortest, SameTextsUnderACommaLocale)
{
    qt_test::CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no comma locale";
    char probe[16];
    // Proves that the comma is really in force for the C library. Without this the comparisons
    // below could pass under an ordinary locale and show nothing.
    std::snprintf(probe, sizeof probe, "%g", 0.5);
    ASSERT_STREQ(probe, "0,5");
    for (const FloatCase& c : float_test_cases())
        EXPECT_EQ(extract::format_float_shortest(c.value), c.text);
}

std::vector<std::uint32_t> float_test_random_bits(std::size_t count)
{
    // The fixed seed gives the same patterns in each run, so a reported mismatch can be repeated.
    std::mt19937 rng(116);
    std::vector<std::uint32_t> bits;
    bits.reserve(count);
    while (bits.size() < count) {
        const std::uint32_t b = rng();
        // An exponent field of all ones means infinity or NaN. A NaN's text doesn't carry its
        // payload, so it couldn't be read back to the same bits. Dropped patterns are replaced,
        // and the result has exactly count entries.
        if ((b & 0x7F800000u) != 0x7F800000u) // finite only
            bits.push_back(b);
    }
    return bits;
}

void float_test_write_bits(const std::filesystem::path& path, const std::vector<std::uint32_t>& bits)
{
    std::ofstream out(path);
    char line[16];
    for (const std::uint32_t b : bits) {
        // Eight hex digits, the line end and the closing null take 10 of the 16 bytes. The stream
        // closes when the function returns, so the file is complete before the model opens it.
        std::snprintf(line, sizeof line, "%08x\n", b);
        out << line;
    }
}

// A million finite bit patterns against the Python model ("%.{p}g" with glibc's strtof
// reading back), and each text read back to its very bits.
TEST(FormatFloatShortest, MillionRandomFloatsAgreeWithTheModel)
{
    const std::vector<std::uint32_t> bits = float_test_random_bits(1000000);
    qt_test::TempDir dir;
    float_test_write_bits(dir / "bits.txt", bits);
    tables_test::table_texts_model("floats '" + (dir / "bits.txt").string() + "' '" +
                                   (dir / "texts.txt").string() + "'");
    std::ifstream model(dir / "texts.txt");
    std::string expected;
    int mismatches = 0;
    for (const std::uint32_t b : bits) {
        // A model output that is too short ends the test here instead of comparing against an old
        // line.
        ASSERT_TRUE(std::getline(model, expected));
        const std::string text = extract::format_float_shortest(float_test_of_bits(b));
        // from_chars leaves its target alone when it fails, so an unreadable text keeps 1 here and
        // shows up as a mismatch for other patterns.
        float back = 1.0f;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // Comparing bits, not floats, tells -0 from 0, which compare equal as floats.
        if (text != expected || std::bit_cast<std::uint32_t>(back) != b) {
            ADD_FAILURE() << std::hex << b << ": " << text << " model " << expected;
            // Stops after the eleventh failure, so a general fault doesn't print a million lines.
            if (++mismatches > 10)
                return;
        }
    }
}

// Values as tables hold them (short decimals, fixed notation) and the powers of two with
// their neighbours, where the gap below is half the gap above.
TEST(FormatFloatShortest, TableLikeValuesAndPowersOfTwoAgreeWithTheModel)
{
    std::vector<std::uint32_t> bits;
    std::mt19937 rng(1164);
    std::uniform_real_distribution<float> spread(-1000.0f, 1000.0f);
    for (int k = 0; k < 100000; ++k) {
        bits.push_back(std::bit_cast<std::uint32_t>(spread(rng)));
        // Whole numbers from -100000 to 100000, divided by 1000 for odd k and by 7 for even k. The
        // first gives short decimals, such as 12345 to 12.345; the second mostly gives values that
        // need many digits.
        bits.push_back(std::bit_cast<std::uint32_t>(
            static_cast<float>(static_cast<int>(rng() % 200001) - 100000) / (k % 2 ? 1000.0f : 7.0f)));
    }
    // Up to six digits at every decimal exponent, the subnormal ones included.
    for (int k = 0; k < 60000; ++k) {
        // The exponent runs from -50 to 32, so the largest value, 999999e32, stays below the float
        // limit of about 3.4e38.
        const int exponent = static_cast<int>(rng() % 83) - 50; // up to 1e38, inside the range
        // Worked out in double, which can hold 1e-50. The narrowing to float then makes the
        // smallest values subnormal or zero.
        const double decimal = static_cast<double>(1 + rng() % 999999) * std::pow(10.0, exponent);
        bits.push_back(std::bit_cast<std::uint32_t>(static_cast<float>(decimal)));
    }
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            // The shift binds before the or, giving a pattern with an empty mantissa: a power of
            // two, or zero for exponent 0.
            const std::uint32_t power = sign | exponent << 23;
            for (const std::uint32_t near : {power, power + 1, power - 1, power + 2})
                if ((near & 0x7F800000u) != 0x7F800000u)
                    bits.push_back(near);
        }
    }
    qt_test::TempDir dir;
    float_test_write_bits(dir / "bits.txt", bits);
    tables_test::table_texts_model("floats '" + (dir / "bits.txt").string() + "' '" +
                                   (dir / "texts.txt").string() + "'");
    std::ifstream model(dir / "texts.txt");
    std::string expected;
    int mismatches = 0;
    for (const std::uint32_t b : bits) {
        ASSERT_TRUE(std::getline(model, expected));
        const std::string text = extract::format_float_shortest(float_test_of_bits(b));
        if (text != expected) {
            ADD_FAILURE() << std::hex << b << ": " << text << " model " << expected;
            if (++mismatches > 10)
                return;
        }
    }
}

// glibc's own snprintf, through ctypes, on a spot sample and the table.
TEST(FormatFloatShortest, AgreesWithGlibcSnprintf)
{
    std::vector<std::uint32_t> bits = float_test_random_bits(2000);
    // The random patterns are finite only, so the table brings in the infinities and NaNs.
    for (const FloatCase& c : float_test_cases())
        bits.push_back(std::bit_cast<std::uint32_t>(c.value));
    qt_test::TempDir dir;
    float_test_write_bits(dir / "bits.txt", bits);
    // This mode of the model gets no output file; its answer is the returned text, read line by
    // line.
    std::istringstream model(
        tables_test::table_texts_model("snprintf '" + (dir / "bits.txt").string() + "'"));
    std::string expected;
    for (const std::uint32_t b : bits) {
        ASSERT_TRUE(std::getline(model, expected));
        EXPECT_EQ(extract::format_float_shortest(float_test_of_bits(b)), expected) << std::hex << b;
    }
}

// "%.9g" of the float widened to double: the cases the writers rely on.
TEST(FormatFloatG9, TableOfValues)
{
    // Nine significant digits are enough to tell any two floats apart, but the text is often
    // longer than the shortest one: 0.1 becomes 0.100000001. Trailing zeros are still dropped, so
    // 120 stays 120.
    const FloatCase cases[] = {
        {0.1f, "0.100000001"},
        {1234.5678f, "1234.56775"},
        {120.0f, "120"},
        {1e10f, "1e+10"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {float_test_of_bits(0x00000001), "1.40129846e-45"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "-nan"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(extract::format_float_g9(c.value), c.text) << std::bit_cast<std::uint32_t>(c.value);
}

// A million bit patterns of every class (subnormals, both zeros, infinities, NaNs with any
// payload) against glibc's own snprintf through ctypes.
TEST(FormatFloatG9, MillionBitPatternsAgreeWithGlibcSnprintf)
{
    std::mt19937 rng(1209);
    std::vector<std::uint32_t> bits;
    // With either sign: zero, the least and the greatest subnormal, the least normal number,
    // infinity, a quiet NaN and a signalling one. These 14 count towards the million.
    for (const std::uint32_t sign : {0u, 0x80000000u})
        for (const std::uint32_t b :
             {0u, 1u, 0x007FFFFFu, 0x00800000u, 0x7F800000u, 0x7FC00000u, 0x7F800001u})
            bits.push_back(sign | b);
    while (bits.size() < 1000000) {
        const std::uint32_t b = rng();
        // One pattern in eight from the subnormal and non-finite ends.
        const std::uint32_t end = rng() % 8 == 0 ? (rng() % 2 ? 0u : 0x7F800000u) : (b & 0x7F800000u);
        // Keeps the sign and mantissa of b and replaces its exponent. For example, 0x3F800001
        // becomes the subnormal 0x00000001 with end 0, and the NaN 0x7F800001 with the other end.
        bits.push_back((b & 0x807FFFFFu) | end);
    }
    qt_test::TempDir dir;
    float_test_write_bits(dir / "bits.txt", bits);
    tables_test::table_texts_model("g9 '" + (dir / "bits.txt").string() + "' '" +
                                   (dir / "texts.txt").string() + "'");
    std::ifstream model(dir / "texts.txt");
    std::string expected;
    int mismatches = 0;
    for (const std::uint32_t b : bits) {
        ASSERT_TRUE(std::getline(model, expected));
        const std::string text = extract::format_float_g9(float_test_of_bits(b));
        // Only the texts are compared, without reading back, because all NaN payloads of one sign
        // share one text.
        if (text != expected) {
            ADD_FAILURE() << std::hex << b << ": " << text << " glibc " << expected;
            if (++mismatches > 10)
                return;
        }
    }
}

} // namespace
