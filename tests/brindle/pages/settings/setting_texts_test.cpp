/*
 * Checks the functions that turn setting values into text and text into numbers, using tables of
 * inputs with their expected results. No page or context is needed: each test calls a function
 * directly, with a bare schema entry where one is required. Failure cases start from a marker
 * value such as -7 or -1, so an output that should stay untouched can be told from one that was
 * written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "brindle/pages/settings/setting_rows.h"
#include "brindle/video/video_settings.h"

namespace {

// The expected texts come from gen_setting_texts_expected.py (numpy float32 and the C
// library's strtol through ctypes).
struct NumberCase {
    // The shown number is x times scale plus bias, printed with the given decimals. For example,
    // -0.25 * 2 + 1 = 0.5, which reads "0.50" with two.
    float x;
    float scale;
    float bias;
    std::int32_t decimals;
    const char* text;
};

// Exact halves go to the even digit, so 2.5 gives "2" and 3.5 gives "4". The latter also shows
// that -1 decimals acts like 0. The float nearest 1.005 lies just below it and gives "1.00".
const NumberCase kNumberCases[] = {
    {0.5f, 100.0f, 0.0f, 0, "50"},
    {0.5f, 1.0f, 0.0f, 2, "0.50"},
    {0.12345600128173828f, 1.0f, 0.0f, 3, "0.123"},
    {0.3330000042915344f, 100.0f, 0.0f, 1, "33.3"},
    {1.0049999952316284f, 1.0f, 0.0f, 2, "1.00"},
    {2.5f, 1.0f, 0.0f, 0, "2"},
    {3.5f, 1.0f, 0.0f, -1, "4"},
    {-0.25f, 2.0f, 1.0f, 2, "0.50"},
    {10000000.0f, 3.0f, 0.5f, 1, "30000000.0"},
    {0.10000000149011612f, 10.0f, -1.0f, 6, "0.000000"},
    {60.0f, 1.0f, 0.0f, 0, "60"},
    {0.699999988079071f, 100.0f, 0.0f, 0, "70"},
};

struct IntCase {
    const char* text;
    std::int32_t number;
};

// The number -7 marks the fallback. Text after the digits is ignored, so "0x10" reads as 0 in base
// ten, but a number outside 32 bits falls back and is not cut to the limit. In "\0115 6" the octal
// escape ends after three digits, leaving a tab followed by "5 6".
const IntCase kIntCases[] = {
    {"42", 42},
    {"  -13", -13},
    {"+8px", 8},
    {"", -7},
    {"abc", -7},
    {"x12", -7},
    {"2147483647", 2147483647},
    {"2147483648", -7},
    {"-2147483649", -7},
    {"99999999999999999999", -7},
    {"0x10", 0},
    {"\0115 6", 5},
    {"- 3", -7},
    {"007", 7},
};

struct ResolutionCase {
    const char* text;
    bool read;
    std::int32_t width;
    std::int32_t height;
};

// Both sides must read as positive 32-bit integers, so "0x600", "-5x5" and "3000000000x10" fail.
// Each side allows leading blanks and ignores what follows its digits, which lets "640 x 480" and
// "16x9x4" through.
const ResolutionCase kResolutionCases[] = {
    {"1920x1080", true, 1920, 1080},
    {"1920X1080", false, 0, 0},
    {"x1080", false, 0, 0},
    {"0x600", false, 0, 0},
    {" 12x+5", true, 12, 5},
    {"1280x720p", true, 1280, 720},
    {"12x", false, 0, 0},
    {"-5x5", false, 0, 0},
    {"3000000000x10", false, 0, 0},
    {"16x9x4", true, 16, 9},
    {"640 x 480", true, 640, 480},
    {"", false, 0, 0},
};

TEST(SettingTexts, NumbersFollowTheEntrysScaleBiasAndDecimals)
{
    for (const NumberCase& c : kNumberCases) {
        SettingSchemaEntry entry;
        entry.display_scale = c.scale;
        entry.display_offset = c.bias;
        entry.display_precision = c.decimals;
        EXPECT_EQ(format_setting_number(entry, c.x), c.text) << c.x << " " << c.decimals;
    }
}

TEST(SettingTexts, IntegersReadLikeStrtolOrFallBack)
{
    for (const IntCase& c : kIntCases)
        EXPECT_EQ(parse_int_or(c.text, -7), c.number) << '"' << c.text << '"';
}

TEST(SettingTexts, ResolutionsSplitAtTheFirstLowerCaseX)
{
    for (const ResolutionCase& c : kResolutionCases) {
        // Starting from -1 shows that a failed read writes neither output, even when one side was
        // fine, as in "12x".
        std::int32_t w = -1;
        std::int32_t h = -1;
        EXPECT_EQ(parse_resolution(c.text, w, h), c.read) << '"' << c.text << '"';
        EXPECT_EQ(w, c.read ? c.width : -1) << c.text;
        EXPECT_EQ(h, c.read ? c.height : -1) << c.text;
    }
}

TEST(SettingTexts, ValuesShowAsOnOffNumberOrText)
{
    // Any integer but 0 shows as "On", negative ones included. Floats get two decimals, and a
    // vector has no text form here, so it gives an empty string.
    const struct {
        SettingValue value;
        const char* text;
    } cases[] = {
        {SettingValue{std::int32_t{0}}, "Off"}, {SettingValue{std::int32_t{5}}, "On"},
        {SettingValue{std::int32_t{-1}}, "On"}, {SettingValue{0.5f}, "0.50"},
        {SettingValue{-1.005f}, "-1.00"},       {SettingValue{std::string("loud")}, "loud"},
        {SettingValue{std::string()}, ""},      {SettingValue{SettingVec2{1.0f, 2.0f}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setting_row_value_text(c.value), c.text) << c.text;
}

TEST(SettingTexts, StopsReadAsNumbersOrUnlimitedWords)
{
    const struct {
        const char* text;
        bool word;
    } words[] = {{"none", true},        {"OFF", true}, {"UnLimited", true},
                 {"unlimited ", false}, {"no", false}, {"", false}};
    for (const auto& c : words) {
        // A text that is not one of the words must leave the output at 7. The whole text has to
        // match, in any letter case, so a trailing blank is enough to refuse it.
        float out = 7.0f;
        EXPECT_EQ(parse_unlimited_word(c.text, out), c.word) << c.text;
        EXPECT_EQ(out, c.word ? 0.0f : 7.0f) << c.text;
    }
    SettingSchemaEntry entry;
    // Nine choices give seven stops: "" and "fast" are dropped, and the others keep their order
    // and their repeats. "0x10" counts as 16 here, unlike in the integer reader, where it gives 0.
    for (const char* value : {"0", "30fps", "", "off", "fast", "0x10", "inf", "Unlimited", "-2.5"})
        entry.choices.push_back({value, ""});
    const std::vector<float> stops = numeric_setting_choices(entry);
    const float inf = std::strtof("inf", nullptr);
    EXPECT_EQ(stops, (std::vector<float>{0.0f, 30.0f, 0.0f, 16.0f, inf, 0.0f, -2.5f}));
}

} // namespace
