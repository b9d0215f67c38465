/*
 * Tests the two texts made from an SDL display mode: the value that is stored, with the refresh
 * rate as a fraction, and the label that is shown, with the rate in Hz. Tables of cases cover
 * writing and parsing separately. A last test sends modes through both and compares the result
 * with refresh_fraction, the fraction the writer should have used.
 */
#include <gtest/gtest.h>

#include <string>

#include "brindle/video/display_mode_text.h"

namespace {

// Rate and fraction are set independently, so a case can leave out either one or make them
// disagree.
SDL_DisplayMode mode(int w, int h, float rate, int numerator, int denominator)
{
    SDL_DisplayMode m{};
    m.w = w;
    m.h = h;
    m.refresh_rate = rate;
    m.refresh_rate_numerator = numerator;
    m.refresh_rate_denominator = denominator;
    return m;
}

struct ModeCase {
    SDL_DisplayMode mode;
    std::string value;
    std::string label;
};

TEST(DisplayModeText, ValuesAndLabels)
{
    // A full fraction goes into the value as it is. Without one the rate is rounded to
    // thousandths: 74.9999 becomes 75000/1000, and its label drops the decimals, while 143.5 shows
    // two. With neither, the value has 0/1 and the label only the size.
    const ModeCase cases[] = {
        {mode(1920, 1080, 60.0f, 60, 1), "1920x1080@60/1", "1920x1080 @ 60 Hz"},
        {mode(1920, 1080, 59.94006f, 60000, 1001), "1920x1080@60000/1001", "1920x1080 @ 59.94 Hz"},
        {mode(1280, 720, 74.9999f, 0, 0), "1280x720@75000/1000", "1280x720 @ 75 Hz"},
        {mode(800, 600, 0.0f, 0, 0), "800x600@0/1", "800x600"},
        // No rate but a fraction: the label takes the fraction's quotient.
        {mode(640, 480, 0.0f, 120, 2), "640x480@120/2", "640x480 @ 60 Hz"},
        // Half a fraction known: the rate in thousandths stands in.
        {mode(640, 480, 50.0f, 50, 0), "640x480@50000/1000", "640x480 @ 50 Hz"},
        {mode(1024, 768, 143.5f, 0, 0), "1024x768@143500/1000", "1024x768 @ 143.50 Hz"},
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(display_mode_value(c.mode), c.value);
        EXPECT_EQ(display_mode_label(c.mode), c.label);
    }
}

// The numbers of an invalid case are fillers and are not compared.
struct ParseCase {
    std::string text;
    bool valid;
    int width, height, numerator, denominator;
};

TEST(DisplayModeText, ParsesStoredValues)
{
    // Reading is lenient about spaces before a number, a plus sign and text after the denominator,
    // but wants a lower-case x and every part present. A numerator of 0 is valid, meaning no known
    // rate, while a zero width, a zero denominator or a negative numerator is refused. A width too
    // big for an int is held at 2147483647 rather than refused.
    const ParseCase cases[] = {
        {"1920x1080@60000/1001", true, 1920, 1080, 60000, 1001},
        {"800x600@0/1", true, 800, 600, 0, 1},
        {" 800x 600@+60/1", true, 800, 600, 60, 1},
        {"800x600@60/1Hz", true, 800, 600, 60, 1},
        {"1920x1080", false, 0, 0, 0, 0},
        {"1920x1080@60", false, 0, 0, 0, 0},
        {"1920x@60/1", false, 0, 0, 0, 0},
        {"1920x1080@", false, 0, 0, 0, 0},
        {"0x600@60/1", false, 0, 0, 0, 0},
        {"800x600@-1/1", false, 0, 0, 0, 0},
        {"800x600@60/0", false, 0, 0, 0, 0},
        {"800X600@60/1", false, 0, 0, 0, 0},
        {"99999999999x600@60/1", true, 2147483647, 600, 60, 1},
        {"desktop", false, 0, 0, 0, 0},
    };
    for (const ParseCase& c : cases) {
        const ParsedDisplayMode parsed = parse_display_mode_value(c.text);
        EXPECT_EQ(parsed.valid, c.valid) << c.text;
        if (!c.valid)
            continue;
        EXPECT_EQ(parsed.width, c.width) << c.text;
        EXPECT_EQ(parsed.height, c.height) << c.text;
        EXPECT_EQ(parsed.refresh.numerator, c.numerator) << c.text;
        EXPECT_EQ(parsed.refresh.denominator, c.denominator) << c.text;
    }
}

// A value written from a mode reads back as that mode's size and fraction.
TEST(DisplayModeText, WrittenValuesParseBack)
{
    // Two of the modes have no fraction, so the thousandths have to survive too: 119.88 is written
    // as 119880/1000 and 0 as 0/1.
    for (const SDL_DisplayMode& m :
         {mode(1920, 1080, 59.94f, 60000, 1001), mode(1, 1, 0.0f, 0, 0), mode(3840, 2160, 119.88f, 0, 0)}) {
        const ParsedDisplayMode parsed = parse_display_mode_value(display_mode_value(m));
        ASSERT_TRUE(parsed.valid);
        EXPECT_EQ(parsed.width, m.w);
        EXPECT_EQ(parsed.height, m.h);
        EXPECT_EQ(parsed.refresh, refresh_fraction(m));
    }
}

} // namespace
