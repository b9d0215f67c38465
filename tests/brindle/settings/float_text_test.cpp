/*
 * Checks the two ways a float is turned into text: float_text_g6 for a short form with six
 * significant digits, and float_text_exact for a form that loses nothing. The exact form is sent
 * through the s-expression parser and sexp_setting_value, the path a stored setting takes, and has
 * to come back with the same kind and bits.
 */
#include "brindle/settings/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "brindle/settings/setting_value_sexp.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "support/comma_decimal_locale.h"

namespace {

// Compares floats by their bits, because == takes -0.0 and 0.0 for equal and would miss a lost
// sign. memcpy reads the bits without breaking the aliasing rules.
std::uint32_t bits_of(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The value the settings reader makes of a text.
std::optional<SettingValue> read_back(const std::string& text)
{
    bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    if (!doc.ok)
        return std::nullopt;
    return sexp_setting_value(bsexp::sexp_top_form(doc, 0));
}

TEST(FloatText, GeneralSixDigits)
{
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1"},
        {0.15f, "0.15"},
        {0.5f, "0.5"},
        {2.0f, "2"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},
        {1234567.0f, "1.23457e+06"},
        {1000000.0f, "1e+06"},
        {0.8f, "0.8"},
        {-0.25f, "-0.25"},
        {0.0f, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(float_text_g6(value), text) << value;
}

// Every float the settings files hold reads back as a float, and as the same bits.
TEST(FloatText, ExactFormReadsBackAsTheSameFloat)
{
    // Whole numbers need the ".0", as a plain "2" would be read back as an Int. An exponent
    // already marks a float, so "1e+06" goes without. 16777217 is 2^24 + 1, which a float can't
    // hold, so the literal itself is already 16777216.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1.0f, "1.0"},
        {2.0f, "2.0"},
        {0.1f, "0.1"},
        {0.5f, "0.5"},
        {0.8f, "0.8"},
        {100000.0f, "100000.0"},
        {1000000.0f, "1e+06"},
        {1234567.0f, "1234567.0"},
        {0.00001f, "1e-05"},
        {16777217.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1.4013e-45"},
        {-123.456f, "-123.456"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& [value, text] : cases) {
        const std::string written = float_text_exact(value);
        EXPECT_EQ(written, text) << value;
        const std::optional<SettingValue> back = read_back(written);
        ASSERT_TRUE(back.has_value()) << written;
        ASSERT_EQ(back->kind(), SettingValueKind::Float) << written;
        EXPECT_EQ(bits_of(std::get<float>(back->value)), bits_of(value)) << written;
    }
}

TEST(FloatText, IgnoresTheLocale)
{
    // A decimal comma would give "0,5", which the settings reader could not take as a number.
    qt_test::CommaDecimalLocale comma;
    EXPECT_EQ(float_text_exact(0.5f), "0.5");
    EXPECT_EQ(float_text_g6(0.15f), "0.15");
}

} // namespace
