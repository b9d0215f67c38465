/*
 * Checks the pure calculations behind the picture: where the target lands in the window, how wide
 * a notification box is, how colours are packed, and how shapes and resolution texts are
 * converted. No test opens a window; plain numbers go in and the results are compared with values
 * worked out by hand. Most tests are tables, where each row is one rule or one edge of a range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "brindle/video/centre_circle.h"
#include "brindle/video/colour_word.h"
#include "brindle/video/composite_rect.h"
#include "brindle/video/screen_transform.h"
#include "brindle/video/toast_box.h"
#include "brindle/video/video_settings.h"
#include "brindle/video/video_state.h"

namespace {

// The rows below fill these fields by position, so the order here must match theirs. The expected
// rectangle is in window pixels; scale mode 1 stretches and the other modes used here fit.
struct CompositeCase {
    const char* what;
    int ow, oh;
    int tw, th;
    int scale_mode;
    float zoom;
    float left, right, top, bottom;
    float pan_x, pan_y;
    SDL_FRect expected;
};

// Fitting takes the smaller of the two scales: 1000 / 1280 = 0.78125 makes the picture 562.5 high,
// centred at (1080 - 562.5) / 2 = 258.75. Insets then cut each axis on its own, so the aspect
// ratio may change: 1280 x 720 becomes 704 x 720. Zoom works about the centre and pan is added
// last: (1280 - 2560) / 2 + 10 = -630.
TEST(CompositeRect, FitSafeAreaZoomAndPan)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const CompositeCase cases[] = {
        {"same aspect", 1920, 1080, 1280, 720, 0, 1.0f, 0, 0, 0, 0, 0, 0, {0, 0, 1920, 1080}},
        {"narrow window", 1000, 1080, 1280, 720, 0, 1.0f, 0, 0, 0, 0, 0, 0, {0, 258.75f, 1000, 562.5f}},
        {"wide window", 2000, 720, 1280, 720, 0, 1.0f, 0, 0, 0, 0, 0, 0, {360, 0, 1280, 720}},
        {"stretch ignores the rest", 1000, 1080, 1280, 720, 1, 0.5f, 0.2f, 0, 0, 0, 9, 9, {0, 0, 1000, 1080}},
        {"other scale modes fit",
         1000,
         1080,
         1280,
         720,
         7,
         1.0f,
         0,
         0,
         0,
         0,
         0,
         0,
         {0, 258.75f, 1000, 562.5f}},
        // 0.5 counts as 0.45 of the width: 576 px off a 1280 wide content.
        {"left inset clamped", 1280, 720, 1280, 720, 0, 1.0f, 0.5f, 0, 0, 0, 0, 0, {576, 0, 704, 720}},
        {"negative insets are 0", 1280, 720, 1280, 720, 0, 1.0f, -0.2f, -1, nan, 0, 0, 0, {0, 0, 1280, 720}},
        {"insets on every side",
         1000,
         500,
         1000,
         500,
         0,
         1.0f,
         0.1f,
         0.1f,
         0.2f,
         0,
         0,
         0,
         {100, 100, 800, 400}},
        {"zoom 0 is 0.1", 1280, 720, 1280, 720, 0, 0.0f, 0, 0, 0, 0, 0, 0, {576, 324, 128, 72}},
        {"zoom NaN is 0.1", 1280, 720, 1280, 720, 0, nan, 0, 0, 0, 0, 0, 0, {576, 324, 128, 72}},
        {"zoom 2 and pan", 1280, 720, 1280, 720, 0, 2.0f, 0, 0, 0, 0, 10, -5, {-630, -365, 2560, 1440}},
        // Insets are fractions of the window, so on a pillarboxed picture they can eat
        // the whole content width; 4 pixels stay.
        {"available at least 4", 1000, 100, 100, 100, 0, 1.0f, 0.45f, 0.45f, 0, 0, 0, 0, {900, 0, 4, 100}},
    };
    for (const CompositeCase& c : cases) {
        // A fresh state for each row, so nothing carries over from the case before.
        VideoState video;
        video.window_width = c.ow;
        video.window_height = c.oh;
        video.target_width = c.tw;
        video.target_height = c.th;
        video.scale_mode = c.scale_mode;
        video.preview_zoom = c.zoom;
        video.safe_area_left = c.left;
        video.safe_area_right = c.right;
        video.safe_area_top = c.top;
        video.safe_area_bottom = c.bottom;
        video.preview_pan_x = c.pan_x;
        video.preview_pan_y = c.pan_y;
        const SDL_FRect r = composite_rect_for(video, c.ow, c.oh);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r.w, c.expected.w) << c.what;
        EXPECT_FLOAT_EQ(r.h, c.expected.h) << c.what;
    }
}

// The box is the text plus 28, at least 220 and at most the output less 48, and it is centred with
// the text 14 inside its left edge. For a text of 300 the width is 328, x is (1280 - 328) / 2 =
// 476 and the text starts at 490.
TEST(ToastBox, WidthAndPlacement)
{
    struct Case {
        int output_width, text_width;
        ToastBox expected;
    };
    const Case cases[] = {
        {200, 50, {12, 220, 26}},                                   // too narrow: every box at 12
        {200, 500, {12, 220, 26}},                                  // no room to grow below 268
        {1280, 100, {530, 220, 544}},                               // short text keeps 220
        {1280, 192, {530, 220, 544}},                               // 192 + 28 = 220 exactly
        {1280, 300, {476, 328, 490}}, {1280, 2000, {24, 1232, 38}}, // at most the width less 48
        {1280, -1, {530, 220, 544}},                                // unmeasured
        {245, 0, {12, 220, 26}},                                    // 245 - 220 = 25: still the narrow rule
        {247, 0, {13, 220, 27}},                                    // 27 / 2 rounded down
    };
    for (const Case& c : cases) {
        const ToastBox box = toast_box(c.output_width, c.text_width);
        EXPECT_EQ(box.x, c.expected.x) << c.output_width << " " << c.text_width;
        EXPECT_EQ(box.width, c.expected.width) << c.output_width << " " << c.text_width;
        EXPECT_EQ(box.text_x, c.expected.text_x) << c.output_width << " " << c.text_width;
    }
}

TEST(ColourWord, BytesAndChannels)
{
    // Values outside 0 to 1 are clamped before they are scaled to a byte.
    EXPECT_EQ(unit_to_byte(-0.1f), 0);
    EXPECT_EQ(unit_to_byte(1.5f), 255);
    EXPECT_EQ(unit_to_byte(0.5f), 128); // 127.5 rounds away from zero
    EXPECT_EQ(unit_to_byte(0.2f), 51);
    // Red goes into the lowest byte and alpha into the highest. The alpha argument is already a
    // byte, while the colours are fractions: 0.2 becomes 51, or 0x33.
    EXPECT_EQ(colour_word(1.0f, 0.0f, 0.2f, 0x80), 0x80330000u | 0xFFu);
    EXPECT_EQ(rgba_word(0x11, 0x22, 0x33, 0x44), 0x44332211u);
    float r = 0.9f, g = 0.1f, b = 0.5f;
    // Changes the three channels in place and clamps each one separately: 0.9 + 0.2 stops at 1,
    // and below 0.3 - 0.5 stops at 0.
    add_to_rgb(r, g, b, 0.2f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(g, 0.3f);
    EXPECT_FLOAT_EQ(b, 0.7f);
    add_to_rgb(r, g, b, -0.5f);
    EXPECT_FLOAT_EQ(g, 0.0f);
    EXPECT_EQ(notification_colour(1), rgba_word(130, 235, 155, 255));
    EXPECT_EQ(notification_colour(2), rgba_word(245, 205, 105, 255));
    EXPECT_EQ(notification_colour(3), rgba_word(245, 115, 125, 255));
    EXPECT_EQ(notification_colour(4), rgba_word(185, 165, 235, 255));
    // Kinds outside 1 to 4 share one default colour, checked just below and just above the range.
    EXPECT_EQ(notification_colour(0), rgba_word(210, 230, 255, 255));
    EXPECT_EQ(notification_colour(5), rgba_word(210, 230, 255, 255));
}

TEST(ScreenShapes, CircleAndBox)
{
    const CentreCircle circle = centre_circle(1280, 720);
    EXPECT_FLOAT_EQ(circle.radius, 57.6f);
    EXPECT_FLOAT_EQ(circle.x, 640.0f);
    EXPECT_FLOAT_EQ(circle.y, 360.0f);
    // The box is given by its centre and half its size, the transform by a scale of 2 and an
    // offset of (100, 50). So x is 100 + 2 * (10 - 3) = 114 and the width is 2 * 2 * 3 = 12.
    const SDL_FRect box = box_to_screen_rect(10.0f, 20.0f, 3.0f, 4.0f, {2.0f, 100.0f, 50.0f});
    EXPECT_FLOAT_EQ(box.x, 114.0f);
    EXPECT_FLOAT_EQ(box.y, 82.0f);
    EXPECT_FLOAT_EQ(box.w, 12.0f);
    EXPECT_FLOAT_EQ(box.h, 16.0f);
}

// Text after the height and a space before it are accepted, so a label like "1280x720 (HD)" can be
// parsed directly. A capital X, a missing number, zero, a negative value or one too large for 32
// bits is refused.
TEST(ParseResolution, Texts)
{
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {
        {"1280x720", true, 1280, 720},
        {"1280x720 (HD)", true, 1280, 720},
        {"800x 600", true, 800, 600},
        {"1280X720", false, 0, 0},
        {"x720", false, 0, 0},
        {"0x720", false, 0, 0},
        {"", false, 0, 0},
        {"1280x", false, 0, 0},
        {"1280x-720", false, 0, 0},
        {"99999999999x720", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows whether a refused text leaves the width as the caller had it.
        std::int32_t w = -1, h = -1;
        EXPECT_EQ(parse_resolution(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        } else {
            EXPECT_EQ(w, -1) << c.text;
        }
    }
}

} // namespace
