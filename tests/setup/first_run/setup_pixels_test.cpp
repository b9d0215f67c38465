// The toolkit's drawing read back from a software renderer at scale 1.
#include <gtest/gtest.h>

#include "setup/first_run/setup_canvas.h"
#include "setup/first_run/setup_widgets.h"
#include "setup_test_canvas.h"

namespace {

// Pixels of the area close to the colour.
int pixels_near(SetupTestCanvas& test, int x0, int y0, int x1, int y1, int r, int g, int b)
{
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            count += setup_colour_near(test.pixel(x, y), r, g, b, 8) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(SetupPixels, ButtonFaces)
{
    SetupTestCanvas test;
    ASSERT_TRUE(test.fonts_open()) << test.error();
    SetupCanvas& canvas = test.canvas();
    begin_setup_frame(canvas);
    draw_setup_button(canvas, "QUIT", true, 216.0f, 664.0f, 260.0f, 66.0f);
    draw_setup_button(canvas, "QUIT", false, 804.0f, 664.0f, 260.0f, 66.0f);

    // Focused: a dark amber rim, an accent face and a black label.
    EXPECT_TRUE(setup_colour_near(test.pixel(217, 697), 40, 30, 0));
    EXPECT_TRUE(setup_colour_near(test.pixel(230, 697), 252, 196, 0));
    EXPECT_TRUE(setup_colour_near(test.pixel(346, 668), 252, 196, 0));
    EXPECT_GT(pixels_near(test, 300, 680, 392, 714, 0, 0, 0), 100);
    // Plain: a white rim, a dark face and an accent label.
    EXPECT_TRUE(setup_colour_near(test.pixel(805, 697), 255, 255, 255));
    EXPECT_TRUE(setup_colour_near(test.pixel(818, 697), 14, 14, 18));
    EXPECT_GT(pixels_near(test, 888, 680, 980, 714, 252, 196, 0), 100);
    // The corners stay clear: radius 14 leaves the box's corner untouched.
    EXPECT_TRUE(setup_colour_near(test.pixel(217, 665), 0, 0, 0));
}

TEST(SetupPixels, ProgressBarFillAndStripes)
{
    SetupTestCanvas test;
    ASSERT_TRUE(test.fonts_open()) << test.error();
    SetupCanvas& canvas = test.canvas();
    SDL_SetRenderDrawBlendMode(test.renderer(), SDL_BLENDMODE_BLEND);
    draw_progress_bar(canvas, 500, 232.0f, 430.0f, 816.0f, 50.0f); // fill 402: to x 640
    draw_progress_bar(canvas, 0, 232.0f, 530.0f, 816.0f, 50.0f);

    EXPECT_TRUE(setup_colour_near(test.pixel(233, 455), 255, 255, 255)); // frame
    EXPECT_TRUE(setup_colour_near(test.pixel(236, 455), 4, 10, 34));     // well
    EXPECT_TRUE(setup_colour_near(test.pixel(245, 455), 252, 196, 0));   // fill before the first stripe
    // The stripe at x 252 blended over the fill: (120, 80, 0) at 160 / 255.
    const int r = (120 * 160 + 252 * 95 + 127) / 255;
    const int g = (80 * 160 + 196 * 95 + 127) / 255;
    EXPECT_TRUE(setup_colour_near(test.pixel(253, 455), r, g, 0)) << int(test.pixel(253, 455).r);
    EXPECT_TRUE(setup_colour_near(test.pixel(260, 455), 252, 196, 0));
    EXPECT_TRUE(setup_colour_near(test.pixel(637, 455), r, g, 0));   // the last stripe starts at 636
    EXPECT_TRUE(setup_colour_near(test.pixel(700, 455), 4, 10, 34)); // past the fill
    // Progress 0: the frame and the well only.
    EXPECT_TRUE(setup_colour_near(test.pixel(245, 555), 4, 10, 34));
    EXPECT_TRUE(setup_colour_near(test.pixel(253, 555), 4, 10, 34));
}
