/*
 * Draws pages into a window surface and reads back single pixels to check colours, shapes and
 * positions. PageDraw places three layout slots at whole pixels, open registers and pushes a page
 * of given widgets and runs a frame to lay them out, and draw returns the window's pixels.
 * Expected positions are worked out from those slots or taken from the layout functions, so open
 * has to run before rects are read. The first test checks the highlight colour alone, and the last
 * one checks that a held confirm isn't repeated when the window changes size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "brindle/core/page_handler.h"
#include "brindle/pages/page_draw.h"
#include "brindle/pages/page_text.h"
#include "brindle/pages/page_ui.h"
#include "brindle/pages/support/surface_page_host.h"
#include "brindle/pages/widget_placement.h"

namespace {

using brindle_test::page_inputs;
using brindle_test::Rgb;
using brindle_test::WindowPixels;

constexpr std::uint32_t kDrawPage = 0x7000;

// Source over destination at the source's alpha; the software renderer rounds each
// term down, so a blended channel is compared within 2.
int draw_blend(int src, int dst, int alpha)
{
    // 46 over 24 at alpha 70 gives 24 + 22 * 70 / 255 = 30; the integer division drops the
    // fraction.
    return dst + (src - dst) * alpha / 255;
}

bool draw_near(Rgb got, Rgb want, int within = 1)
{
    return std::abs(got.r - want.r) <= within && std::abs(got.g - want.g) <= within &&
           std::abs(got.b - want.b) <= within;
}

std::string draw_rgb_text(Rgb c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A macro keeps the failing test's own line in the report. Arguments are evaluated again for the
// message, so they must have no side effects, and an Rgb with commas needs parentheses, or the
// preprocessor splits it.
#define EXPECT_RGB(got, want)                                                                                \
    EXPECT_TRUE(draw_near((got), (want))) << draw_rgb_text(got) << " vs " << draw_rgb_text(want)
#define EXPECT_BLENDED(got, want)                                                                            \
    EXPECT_TRUE(draw_near((got), (want), 2)) << draw_rgb_text(got) << " vs " << draw_rgb_text(want)

Widget draw_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    return widget;
}

// Global because a page handler is a plain function; a test that counts has to reset it.
int draw_confirms = 0;
void draw_count_confirm(PageContext*, std::uint32_t)
{
    ++draw_confirms;
}

class PageDraw : public brindle_test::SurfacePageHost {
protected:
    void SetUp() override
    {
        SurfacePageHost::SetUp();
        // Rows of whole pixels: slot 420 at (100, 100, 400, 60), 421 at (100, 300, 400, 80).
        put_object(420, 0.1f, 0.1f, 0.4f, 0.06f);
        put_object(421, 0.1f, 0.3f, 0.4f, 0.08f);
        put_object(422, 0.1f, 0.5f, 0.4f, 0.08f);
    }
    // Widgets keep raw pointers to values and strings, so what they point to has to outlive the
    // frames and draws that follow. The frame fills rects in widget order, which the tests use as
    // an index.
    void open(std::vector<Widget> widgets, std::uint32_t focus)
    {
        brindle_test::FixturePage page;
        page.id = kDrawPage;
        page.widgets = std::move(widgets);
        page.default_focus = focus;
        add_page(std::move(page));
        ASSERT_TRUE(brindle_push_page(handle(), kDrawPage));
        frame();
    }
};

TEST(PageDrawColours, TheFocusHighlightLightensDarkBoxesAndDarkensLightOnes)
{
    struct Case {
        PageColour bg;
        PageColour want;
    };
    // Backgrounds up to a brightness of 150 gain 22 per channel, brighter ones lose 18, and the
    // result has alpha 70 whatever the input's. Channels don't weigh the same: a plain mean would
    // put the last two at 88 and 90, yet the green one counts as bright. Clamping turns 245 + 22
    // into 255 and 10 - 18 into 0.
    const std::vector<Case> cases = {
        {{24, 24, 32, 255}, {46, 46, 54, 70}},
        {{250, 250, 250, 255}, {232, 232, 232, 70}},
        {{150, 150, 150, 255}, {172, 172, 172, 70}}, // 150 is not above the line
        {{151, 151, 151, 255}, {133, 133, 133, 70}},
        {{255, 255, 255, 0}, {237, 237, 237, 70}},
        {{0, 0, 0, 255}, {22, 22, 22, 70}},
        {{245, 10, 10, 255}, {255, 32, 32, 70}}, // kept within a byte
        {{10, 250, 10, 255}, {0, 232, 0, 70}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(focus_highlight_colour(c.bg), c.want)
            << int(c.bg.r) << " " << int(c.bg.g) << " " << int(c.bg.b);
}

TEST_F(PageDraw, AFocusedButtonGetsItsBoxTheBlendedHighlightAndTwoFrames)
{
    open({draw_widget(1, kWidgetButton, 420), draw_widget(2, kWidgetButton, 421)}, 1);
    // The pixel positions below hold only for this placement, so it is checked first.
    ASSERT_EQ(ui().rects[0].x, 100.0f);
    ASSERT_EQ(ui().rects[0].h, 60.0f);
    const WindowPixels p = draw();
    // Inside: the box fill under the highlight at alpha 70.
    EXPECT_BLENDED(p.at(300, 130),
                   (Rgb{draw_blend(46, 24, 70), draw_blend(46, 24, 70), draw_blend(54, 32, 70)}));
    // The box frame in the text colour, tinted by the highlight as well.
    EXPECT_BLENDED(p.at(300, 159),
                   (Rgb{draw_blend(46, 220, 70), draw_blend(46, 220, 70), draw_blend(54, 230, 70)}));
    // Grown by 2 in the focus colour, shrunk by 1 in it raised by 10.
    EXPECT_RGB(p.at(300, 98), (Rgb{120, 170, 255}));
    // One pixel inside the top edge. 120 and 170 rise by 10; blue is at 255 already and stays.
    EXPECT_RGB(p.at(300, 101), (Rgb{130, 180, 255}));
    // Three pixels left of the box, just past the outer frame, is background.
    EXPECT_RGB(p.at(97, 130), (Rgb{0, 0, 0}));
    // The unfocused one: fill and frame only.
    EXPECT_RGB(p.at(300, 340), (Rgb{24, 24, 32}));
    EXPECT_RGB(p.at(300, 300), (Rgb{220, 220, 230}));
    EXPECT_RGB(p.at(300, 298), (Rgb{0, 0, 0}));
}

TEST_F(PageDraw, ALabelDrawsNoBoxEvenWhenFocused)
{
    open({draw_widget(1, kWidgetLabel, 420), draw_widget(2, kWidgetButton, 421)}, 0);
    ui().focus = 1; // as though a page forced it
    const WindowPixels p = draw();
    // Spots where a focused button would show its edge, fill, outer frame and inner frame.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{100, 100}, {300, 130}, {98, 98}, {101, 101}})
        EXPECT_RGB(p.at(x, y), (Rgb{0, 0, 0}));
}

TEST_F(PageDraw, SliderTrackAndKnobFollowTheValue)
{
    struct Case {
        const char* name;
        float value;
        float min_value;
        float max_value;
        bool has_value;
        bool show_track;
    };
    const std::vector<Case> cases = {
        {"half way", 0.5f, 0.0f, 1.0f, true, true},
        {"empty range", 3.0f, 2.0f, 2.0f, true, true},
        {"no value", 0.5f, 0.0f, 1.0f, false, true},
        {"track off", 0.5f, 0.0f, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        float value = c.value;
        Widget slider = draw_widget(1, kWidgetSlider, 421);
        slider.value_ptr = c.has_value ? &value : nullptr;
        slider.min_value = c.min_value;
        slider.max_value = c.max_value;
        slider.show_track = c.show_track ? 1 : 0;
        // Focus sits on the button, so no highlight tints the slider's colours.
        open({draw_widget(2, kWidgetButton, 420), slider}, 2);
        const SliderRowLayout sl = layout_slider_row(slider, ui().rects[1]);
        const WindowPixels p = draw();
        const int yt = static_cast<int>(sl.track_y);
        const int ts = static_cast<int>(sl.track_x0);
        const int te = static_cast<int>(sl.track_x1);
        const Rgb box{24, 24, 32};
        // Without a value or track the plain box fill is left, both in the middle and at the left
        // end.
        if (!c.has_value || !c.show_track) {
            EXPECT_RGB(p.at((ts + te) / 2, yt), box) << c.name;
            EXPECT_RGB(p.at(ts + 2, yt - 5), box) << c.name;
            continue;
        }
        const float range = c.max_value - c.min_value;
        // An empty range puts the knob at the left end instead of dividing by zero: 3.0 in 2.0 to
        // 2.0 gives t = 0.
        const float t = range > 0.0f ? (c.value - c.min_value) / range : 0.0f;
        const int knob = static_cast<int>(sl.track_x0 + (sl.track_x1 - sl.track_x0) * t);
        // Five pixels above the track line is the knob's body, with a darker edge six pixels to
        // its left; eleven above is clear of it.
        EXPECT_RGB(p.at(knob, yt - 5), (Rgb{235, 238, 245})) << c.name;
        EXPECT_RGB(p.at(knob - 6, yt - 5), (Rgb{30, 35, 46})) << c.name;
        EXPECT_RGB(p.at(te - 3, yt), (Rgb{55, 60, 78})) << c.name;
        EXPECT_RGB(p.at(knob, yt - 11), box) << c.name;
        // Left of the knob the track is filled. At t = 0 there is no such part, so the unfilled
        // side to the right is probed.
        if (t > 0.0f)
            EXPECT_RGB(p.at(ts + 3, yt), (Rgb{130, 185, 255})) << c.name;
        else
            EXPECT_RGB(p.at(knob + 10, yt), (Rgb{55, 60, 78})) << c.name;
    }
}

TEST_F(PageDraw, StepButtonsAndChoiceArrowsAreLightenedBoxesWithChevrons)
{
    float value = 0.25f;
    Widget slider = draw_widget(1, kWidgetSlider, 421);
    slider.value_ptr = &value;
    slider.has_step_buttons = 1;
    Widget choice = draw_widget(2, kWidgetChoice, 422);
    open({draw_widget(3, kWidgetButton, 420), slider, choice}, 3);
    const SliderRowLayout sl = layout_slider_row(slider, ui().rects[1]);
    const ChoiceRowLayout cl = layout_choice_row(choice, ui().rects[2]);
    const WindowPixels p = draw();
    // Near the corner is the lightened fill, clear of the chevron; the middle of the top edge is
    // the frame.
    for (const UiLayoutRect& r : {sl.left_button, sl.right_button, cl.left_arrow, cl.right_arrow}) {
        const int x = static_cast<int>(r.x);
        const int y = static_cast<int>(r.y);
        EXPECT_RGB(p.at(x + 2, y + 2), (Rgb{36, 38, 50}));
        EXPECT_RGB(p.at(x + static_cast<int>(r.w / 2), y), (Rgb{220, 220, 230}));
    }
    // The chevron's back edge: left pointing has it right of the centre.
    const UiLayoutRect& left = cl.left_arrow;
    // Negative for a chevron that points left, which moves the back edge right of the centre: a
    // width of 40 gives r = -8.8 and an offset of 3.52.
    const float r = -0.22f * left.w;
    const int back_x = static_cast<int>(left.x + left.w / 2 - 0.4f * r);
    const int cy = static_cast<int>(left.y + left.h / 2);
    bool found = false;
    for (int dx = -1; dx <= 1; ++dx)
        found = found || draw_near(p.at(back_x + dx, cy), Rgb{220, 220, 230});
    EXPECT_TRUE(found);
}

TEST_F(PageDraw, TheCaretBlinksOnceASecond)
{
    std::string text;
    Widget field = draw_widget(1, kWidgetTextField, 420);
    field.edit_text = &text;
    field.edit_max_len = 16;
    open({field}, 1);
    frame(page_inputs({"confirm"}));
    ASSERT_TRUE(ui().editing);
    // The text is empty, so the caret stands where text starts, 16 right and 6 down from the
    // slot's corner.
    const int x0 = 100 + 16;
    const int y0 = 100 + 6;
    // Shown in the first half of each second: 1.2 is 0.2 into the second one.
    for (const auto& [time, shown] :
         std::vector<std::pair<float, bool>>{{0.4f, true}, {0.6f, false}, {1.2f, true}}) {
        ui().caret_time = time;
        const WindowPixels p = draw();
        EXPECT_EQ(draw_near(p.at(x0, y0 + 10), Rgb{220, 220, 230}), shown) << time;
        EXPECT_FALSE(draw_near(p.at(x0, y0 + 22), Rgb{220, 220, 230})) << time;
    }
}

TEST_F(PageDraw, ATextBoxShowsItsFrameAndCaretWhileItsStringIsEdited)
{
    float value = 0.5f;
    std::string text = "5";
    Widget slider = draw_widget(1, kWidgetSlider, 421);
    slider.value_ptr = &value;
    slider.edit_text = &text;
    slider.edit_max_len = 8;
    open({slider}, 1);
    const SliderRowLayout sl = layout_slider_row(slider, ui().rects[0]);
    ASSERT_TRUE(sl.has_text_box);
    const int bx = static_cast<int>(sl.text_box.x);
    const int by = static_cast<int>(sl.text_box.y);
    WindowPixels p = draw();
    EXPECT_RGB(p.at(bx + 3, by + 12), (Rgb{24, 26, 36}));
    EXPECT_RGB(p.at(bx, by + 12), (Rgb{80, 90, 110}));
    frame(page_inputs({"confirm"}));
    ASSERT_TRUE(ui().editing);
    // Within the visible half second, so the caret is drawn.
    ui().caret_time = 0.25f;
    p = draw();
    // The left frame goes from grey to the focus colour while editing.
    EXPECT_RGB(p.at(bx, by + 12), (Rgb{120, 170, 255}));
    // After the text; with no font open, where the text starts.
    EXPECT_RGB(p.at(bx + 6 + text_width(ctx(), text), by + 10), (Rgb{220, 220, 230}));
}

TEST_F(PageDraw, TheMarkerPointsAtTheFocusFrom28PixelsOutside)
{
    open({draw_widget(1, kWidgetButton, 420)}, 1);
    ui().marker_time = 0.0f; // no bob
    const WindowPixels p = draw();
    // Left arrowhead: tip at (72, 130), back edge at x 54 from y 123 to 137.
    const auto near_focus = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            if (draw_near(p.at(x + dx, y), Rgb{120, 170, 255}))
                return true;
        return false;
    };
    EXPECT_TRUE(near_focus(54, 126));
    EXPECT_TRUE(near_focus(72, 130));
    // The right arrowhead mirrors the left: the slot ends at 500, the tip is 28 further out and
    // the back edge 18 beyond that.
    EXPECT_TRUE(near_focus(500 + 28 + 18, 134));
    EXPECT_FALSE(near_focus(40, 130));
}

TEST_F(PageDraw, NothingIsDrawnWithoutWidgets)
{
    open({}, 0);
    const WindowPixels p = draw();
    // ASSERT stops at the first coloured pixel instead of reporting one after another.
    for (const Rgb& c : p.pixels)
        ASSERT_EQ(c, (Rgb{0, 0, 0}));
}

TEST_F(PageDraw, AConfirmHeldAcrossASizeChangeFiresOnce)
{
    draw_confirms = 0;
    Widget button = draw_widget(1, kWidgetButton, 420);
    button.on_activate.type = kPageActionCallHandler;
    button.on_activate.arg = add_page_handler(ctx().handlers, draw_count_confirm);
    open({button}, 1);
    frame(page_inputs({"confirm"}));
    EXPECT_EQ(draw_confirms, 1);
    // The host still holds confirm while the window changes size.
    draw(800, 600);
    EXPECT_EQ(ui().width, 800);
    EXPECT_EQ(draw_confirms, 1);
    frame(page_inputs({"confirm"}));
    draw(900, 700);
    frame(page_inputs({"confirm"}));
    EXPECT_EQ(draw_confirms, 1);
    // A frame without input releases confirm; only then does the next one count as a new press.
    frame();
    frame(page_inputs({"confirm"}));
    EXPECT_EQ(draw_confirms, 2);
}

#undef EXPECT_BLENDED
#undef EXPECT_RGB

} // namespace
