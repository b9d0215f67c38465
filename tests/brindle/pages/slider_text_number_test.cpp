/*
 * Feeds texts to the reader of a slider's typed number and checks whether each is accepted and
 * what number comes out. A leading decimal number is read and the rest ignored, so "12abc" gives
 * 12. The same table runs again under a locale with a decimal comma, where the results must not
 * change.
 */
#include "brindle/pages/slider_text_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/comma_decimal_locale.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct SliderTextCase {
    const char* text;
    bool read;
    double number;
};

// From gen_slider_text_expected.py: a regular expression of the leading number, read by
// Python's float.
const SliderTextCase kSliderTexts[] = {
    {"12abc", true, 12.0},      {"UnLimited", true, 0.0},   {"", false, 0.0},
    {"1e3", true, 1000.0},      {" -2.5e-1x", true, -0.25}, {"0x10", true, 0.0},
    {"inf", false, 0.0},        {"nan", false, 0.0},        {"-inf", false, 0.0},
    {"1e999", true, kInf},      {"-1e999", true, -kInf},    {"1e-999", true, 0.0},
    {".5", true, 0.5},          {"5.", true, 5.0},          {"+7", true, 7.0},
    {"e5", false, 0.0},         {"-", false, 0.0},          {".", false, 0.0},
    {"1e", true, 1.0},          {"1e+", true, 1.0},         {"  unlimited", false, 0.0},
    {"unlimited!", false, 0.0}, {"\t3.25", true, 3.25},     {"00012", true, 12.0},
    {"1.5E2z", true, 150.0},    {"-0", true, -0.0},         {"9.99999999999999999999", true, 10.0},
};

void expect_slider_texts()
{
    // An exponent without digits is left off, so "1e+" is 1, and "0x10" stops at the x and is 0.
    // The word "unlimited" counts only when it is the whole text: a leading space or a trailing
    // mark makes it unreadable, though spaces before a number are skipped.
    for (const SliderTextCase& c : kSliderTexts) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        double number = 123.0;
        EXPECT_EQ(read_slider_text(c.text, number), c.read);
        if (c.read) {
            EXPECT_EQ(number, c.number);
        }
    }
}

TEST(SliderTextNumber, LeadingDecimalOrUnlimited)
{
    expect_slider_texts();
}

TEST(SliderTextNumber, TheSameInALocaleWithADecimalComma)
{
    const qt_test::CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma";
    expect_slider_texts();
    double number = 0.0;
    // The comma ends the number even here. A reader that follows the locale, such as strtod, would
    // give 2.5.
    ASSERT_TRUE(read_slider_text("2,5", number));
    EXPECT_EQ(number, 2.0);
}

} // namespace
