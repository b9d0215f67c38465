/*
 * Checks where the parts of slider and choice rows are placed, and which rect each widget of a
 * page gets. The row tests call the layout functions directly and compare them with tables of
 * expected rects, one entry for each mix of optional parts. The page tests go through a real page
 * and frame() instead, and read the rects, the focus and its marker from ui(). A part that is
 * absent has a zero rect in the tables, and its has_ flag is checked in place of its rect.
 */
#include "brindle/pages/widget_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "brindle/layouts/framework_layouts.h"
#include "brindle/pages/support/page_host.h"

namespace {

// One slider row: its rect, the optional parts it has, and where the parts and the track must be.
// In a row of x 100 and width 500 the plain track runs from 100 + 0.08 * 500 = 140 to 600 - 0.1 *
// 500 = 550.
struct SliderRowCase {
    UiLayoutRect rect;
    // The two flags are independent, and each part shortens the track from the right. In the row
    // 500 wide the step buttons take 80, moving the end from 550 to 470, and the text box ends it
    // at 462, 6 before the box.
    bool text_box;
    bool step_buttons;
    UiLayoutRect box;
    UiLayoutRect left;
    UiLayoutRect right;
    float track[3]; // x0, x1, y
};

// One choice row. The arrows and the value area are there whatever the flags say, so they are
// compared every time; the two boxes are compared only when present.
struct ChoiceRowCase {
    UiLayoutRect rect;
    bool text_box;
    // Asks for the second box. Set without text_box it yields no box at all, and both expected
    // rects stay zero.
    bool alt_text_box;
    UiLayoutRect left;
    UiLayoutRect right;
    // Fills what the arrows leave: from 16 inside the row to 6 before the left arrow. With the row
    // at 100 and that arrow at 494 this is x 116 and width 494 - 6 - 116 = 372.
    UiLayoutRect value;
    UiLayoutRect box;
    UiLayoutRect alt;
};

// Compares with a tolerance because the expected numbers are rounded to four decimals and the
// layout works in floats. The trace puts the name of the part into a failure, since the four lines
// are the same for every part.
void expect_rect_near(const UiLayoutRect& got, const UiLayoutRect& want, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
    EXPECT_NEAR(got.h, want.h, 1e-3f);
}

// Used only to name the failing case in a trace.
std::string placement_rect_text(const UiLayoutRect& r)
{
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
           std::to_string(r.h);
}

// From gen_sub_layouts_expected.py, the closed forms in Python.
const SliderRowCase kSliderRows[] = {
    {{100.0000f, 200.0000f, 500.0000f, 80.0000f},
     false,
     false,
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {140.0000f, 550.0000f, 266.0000f}},
    {{100.0000f, 200.0000f, 500.0000f, 80.0000f},
     false,
     true,
     {0.0f, 0.0f, 0.0f, 0.0f},
     {516.0000f, 248.0000f, 32.0000f, 24.0000f},
     {556.0000f, 248.0000f, 32.0000f, 24.0000f},
     {140.0000f, 470.0000f, 266.0000f}},
    {{100.0000f, 200.0000f, 500.0000f, 80.0000f},
     true,
     false,
     {468.0000f, 216.0000f, 120.0000f, 24.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {140.0000f, 462.0000f, 266.0000f}},
    {{100.0000f, 200.0000f, 500.0000f, 80.0000f},
     true,
     true,
     {388.0000f, 216.0000f, 120.0000f, 24.0000f},
     {516.0000f, 248.0000f, 32.0000f, 24.0000f},
     {556.0000f, 248.0000f, 32.0000f, 24.0000f},
     {140.0000f, 382.0000f, 266.0000f}},
    {{0.0000f, 0.0000f, 120.0000f, 40.0000f},
     false,
     false,
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {9.6000f, 108.0000f, 26.0000f}},
    {{0.0000f, 0.0000f, 120.0000f, 40.0000f},
     false,
     true,
     {0.0f, 0.0f, 0.0f, 0.0f},
     {36.0000f, 18.0000f, 32.0000f, 14.0000f},
     {76.0000f, 18.0000f, 32.0000f, 14.0000f},
     {9.6000f, 28.0000f, 26.0000f}},
    {{0.0000f, 0.0000f, 120.0000f, 40.0000f},
     true,
     false,
     {74.4000f, 8.0000f, 33.6000f, 24.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {9.6000f, 68.4000f, 26.0000f}},
    {{0.0000f, 0.0000f, 120.0000f, 40.0000f},
     true,
     true,
     {12.0000f, 8.0000f, 33.6000f, 24.0000f},
     {36.0000f, 18.0000f, 32.0000f, 14.0000f},
     {76.0000f, 18.0000f, 32.0000f, 14.0000f},
     {9.6000f, -11.6000f, 26.0000f}},
    {{37.5000f, 12.2500f, 900.0000f, 150.0000f},
     false,
     false,
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {109.5000f, 847.5000f, 148.2500f}},
    {{37.5000f, 12.2500f, 900.0000f, 150.0000f},
     false,
     true,
     {0.0f, 0.0f, 0.0f, 0.0f},
     {853.5000f, 130.2500f, 32.0000f, 24.0000f},
     {893.5000f, 130.2500f, 32.0000f, 24.0000f},
     {109.5000f, 767.5000f, 148.2500f}},
    {{37.5000f, 12.2500f, 900.0000f, 150.0000f},
     true,
     false,
     {805.5000f, 42.2500f, 120.0000f, 24.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {109.5000f, 799.5000f, 148.2500f}},
    {{37.5000f, 12.2500f, 900.0000f, 150.0000f},
     true,
     true,
     {725.5000f, 42.2500f, 120.0000f, 24.0000f},
     {853.5000f, 130.2500f, 32.0000f, 24.0000f},
     {893.5000f, 130.2500f, 32.0000f, 24.0000f},
     {109.5000f, 719.5000f, 148.2500f}},
};

// Three rects, each with the four mixes of flags. The sizes matter: an arrow is 0.12 of the width
// but at most 44, so it is 14.4 wide in the row of 120 and 44 in the rows of 500 and 900. A text
// box is 0.2 of the width up to 110: 24, 100 and 110. When both boxes are present the second takes
// the place the first has alone, and the first moves left by its width and 10 more, from 488 to
// 378 in the row of 500.
const ChoiceRowCase kChoiceRows[] = {
    {{100.0000f, 200.0000f, 500.0000f, 80.0000f},
     false,
     false,
     {494.0000f, 244.0000f, 44.0000f, 24.0000f},
     {544.0000f, 244.0000f, 44.0000f, 24.0000f},
     {116.0000f, 244.0000f, 372.0000f, 26.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f}},
    {{100.0000f, 200.0000f, 500.0000f, 80.0000f},
     true,
     false,
     {494.0000f, 244.0000f, 44.0000f, 24.0000f},
     {544.0000f, 244.0000f, 44.0000f, 24.0000f},
     {116.0000f, 244.0000f, 372.0000f, 26.0000f},
     {488.0000f, 214.4000f, 100.0000f, 24.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f}},
    {{100.0000f, 200.0000f, 500.0000f, 80.0000f},
     true,
     true,
     {494.0000f, 244.0000f, 44.0000f, 24.0000f},
     {544.0000f, 244.0000f, 44.0000f, 24.0000f},
     {116.0000f, 244.0000f, 372.0000f, 26.0000f},
     {378.0000f, 214.4000f, 100.0000f, 24.0000f},
     {488.0000f, 214.4000f, 100.0000f, 24.0000f}},
    {{100.0000f, 200.0000f, 500.0000f, 80.0000f},
     false,
     true,
     {494.0000f, 244.0000f, 44.0000f, 24.0000f},
     {544.0000f, 244.0000f, 44.0000f, 24.0000f},
     {116.0000f, 244.0000f, 372.0000f, 26.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f}},
    {{0.0000f, 0.0000f, 120.0000f, 40.0000f},
     false,
     false,
     {73.2000f, 12.0000f, 14.4000f, 16.0000f},
     {93.6000f, 12.0000f, 14.4000f, 16.0000f},
     {16.0000f, 22.0000f, 51.2000f, 14.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f}},
    {{0.0000f, 0.0000f, 120.0000f, 40.0000f},
     true,
     false,
     {73.2000f, 12.0000f, 14.4000f, 16.0000f},
     {93.6000f, 12.0000f, 14.4000f, 16.0000f},
     {16.0000f, 22.0000f, 51.2000f, 14.0000f},
     {84.0000f, 7.2000f, 24.0000f, 24.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f}},
    {{0.0000f, 0.0000f, 120.0000f, 40.0000f},
     true,
     true,
     {73.2000f, 12.0000f, 14.4000f, 16.0000f},
     {93.6000f, 12.0000f, 14.4000f, 16.0000f},
     {16.0000f, 22.0000f, 51.2000f, 14.0000f},
     {50.0000f, 7.2000f, 24.0000f, 24.0000f},
     {84.0000f, 7.2000f, 24.0000f, 24.0000f}},
    {{0.0000f, 0.0000f, 120.0000f, 40.0000f},
     false,
     true,
     {73.2000f, 12.0000f, 14.4000f, 16.0000f},
     {93.6000f, 12.0000f, 14.4000f, 16.0000f},
     {16.0000f, 22.0000f, 51.2000f, 14.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f}},
    {{37.5000f, 12.2500f, 900.0000f, 150.0000f},
     false,
     false,
     {831.5000f, 126.2500f, 44.0000f, 24.0000f},
     {881.5000f, 126.2500f, 44.0000f, 24.0000f},
     {53.5000f, 94.7500f, 772.0000f, 26.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f}},
    {{37.5000f, 12.2500f, 900.0000f, 150.0000f},
     true,
     false,
     {831.5000f, 126.2500f, 44.0000f, 24.0000f},
     {881.5000f, 126.2500f, 44.0000f, 24.0000f},
     {53.5000f, 94.7500f, 772.0000f, 26.0000f},
     {815.5000f, 39.2500f, 110.0000f, 24.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f}},
    {{37.5000f, 12.2500f, 900.0000f, 150.0000f},
     true,
     true,
     {831.5000f, 126.2500f, 44.0000f, 24.0000f},
     {881.5000f, 126.2500f, 44.0000f, 24.0000f},
     {53.5000f, 94.7500f, 772.0000f, 26.0000f},
     {695.5000f, 39.2500f, 110.0000f, 24.0000f},
     {815.5000f, 39.2500f, 110.0000f, 24.0000f}},
    {{37.5000f, 12.2500f, 900.0000f, 150.0000f},
     false,
     true,
     {831.5000f, 126.2500f, 44.0000f, 24.0000f},
     {881.5000f, 126.2500f, 44.0000f, 24.0000f},
     {53.5000f, 94.7500f, 772.0000f, 26.0000f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f}},
};

TEST(WidgetPlacement, SliderRowMatchesTheModel)
{
    std::string text;
    for (const SliderRowCase& c : kSliderRows) {
        // The rect and the flags name the case, as all cases share the same lines.
        SCOPED_TRACE(placement_rect_text(c.rect) + (c.text_box ? " box" : "") +
                     (c.step_buttons ? " buttons" : ""));
        Widget slider;
        slider.kind = kWidgetSlider;
        slider.edit_text = c.text_box ? &text : nullptr;
        // Set in every case, with or without text, so that edit_text alone decides whether there
        // is a box. A limit of 0 would remove it.
        slider.edit_max_len = 8;
        slider.has_step_buttons = c.step_buttons;
        const SliderRowLayout row = layout_slider_row(slider, c.rect);
        EXPECT_EQ(row.has_text_box, c.text_box);
        EXPECT_EQ(row.has_step_buttons, c.step_buttons);
        // Absent parts are skipped: their zero rects in the table are fillers and promise nothing
        // about what the layout leaves in those fields.
        if (c.text_box)
            expect_rect_near(row.text_box, c.box, "text box");
        if (c.step_buttons) {
            expect_rect_near(row.left_button, c.left, "left button");
            expect_rect_near(row.right_button, c.right, "right button");
        }
        EXPECT_NEAR(row.track_x0, c.track[0], 1e-3f);
        EXPECT_NEAR(row.track_x1, c.track[1], 1e-3f);
        EXPECT_NEAR(row.track_y, c.track[2], 1e-3f);
    }
}

TEST(WidgetPlacement, ChoiceRowMatchesTheModel)
{
    // Two strings, so that the two boxes edit different texts. Their content does not matter to
    // the placement; only whether the pointers are set does.
    std::string text;
    std::string text2;
    for (const ChoiceRowCase& c : kChoiceRows) {
        SCOPED_TRACE(placement_rect_text(c.rect) + (c.text_box ? " box" : "") +
                     (c.alt_text_box ? " alt" : ""));
        Widget row;
        row.kind = kWidgetChoice;
        row.edit_text = c.text_box ? &text : nullptr;
        row.edit_max_len = 8;
        row.alt_edit_text = c.alt_text_box ? &text2 : nullptr;
        row.alt_edit_max_len = 8;
        const ChoiceRowLayout parts = layout_choice_row(row, c.rect);
        // These three do not depend on the flags, so within one rect the table repeats the same
        // values for them.
        expect_rect_near(parts.left_arrow, c.left, "left arrow");
        expect_rect_near(parts.right_arrow, c.right, "right arrow");
        expect_rect_near(parts.value_area, c.value, "value area");
        EXPECT_EQ(parts.has_text_box, c.text_box);
        // The second box needs the first.
        EXPECT_EQ(parts.has_alt_text_box, c.text_box && c.alt_text_box);
        if (parts.has_text_box)
            expect_rect_near(parts.text_box, c.box, "text box");
        if (parts.has_alt_text_box)
            expect_rect_near(parts.alt_text_box, c.alt, "second text box");
    }
}

// Text to edit is not enough: the limit must be above 0 too. The same widget goes through both
// layouts, as they follow the same rule.
TEST(WidgetPlacement, AZeroLimitMeansNoTextBox)
{
    std::string text;
    Widget slider;
    slider.edit_text = &text;
    slider.edit_max_len = 0;
    EXPECT_FALSE(layout_slider_row(slider, {0, 0, 100, 50}).has_text_box);
    EXPECT_FALSE(layout_choice_row(slider, {0, 0, 100, 50}).has_text_box);
}

TEST(WidgetPlacement, EdgesAreInside)
{
    // Covers x 10 to 40 and y 20 to 60 with both ends included, so the corner 40, 60 is inside and
    // 40.01 is not.
    const UiLayoutRect r{10, 20, 30, 40};
    EXPECT_TRUE(rect_contains(r, 10, 20));
    EXPECT_TRUE(rect_contains(r, 40, 60));
    EXPECT_FALSE(rect_contains(r, 40.01f, 60));
    EXPECT_FALSE(rect_contains(r, 9.99f, 30));
}

using PagePlacement = brindle_test::PageHost;

TEST_F(PagePlacement, ObjectsPlaceAndTheRestShareTheDefault)
{
    // Objects are placed in fractions of a view of 1000 by 1000, so this one becomes the rect 100,
    // 200, 500, 50.
    put_object(401, 0.1f, 0.2f, 0.5f, 0.05f);
    Widget title;
    title.id = 1;
    // The kind is left unset, which makes this a label. It is first on the page but is passed over
    // for the focus, which goes to widget 2.
    title.layout_slot = 401;
    Widget a;
    a.id = 2;
    a.kind = kWidgetButton;
    a.layout_slot = 999; // no such object
    // Set on the widget that will get the focus, to show that the page takes the colour from
    // there.
    a.focus_color = {1, 2, 3, 4};
    Widget b;
    b.id = 3;
    b.kind = kWidgetButton;
    add_page(0x80000, {title, a, b});
    ASSERT_TRUE(brindle_push_page(handle(), 0x80000));
    frame();
    // One rect for each widget, in the order of the page, so index 1 belongs to the widget with id
    // 2.
    ASSERT_EQ(ui().rects.size(), 3u) << widget_table();
    expect_rect_near(ui().rects[0], {100, 200, 500, 50}, "title");
    expect_rect_near(ui().rects[1], {300, 300, 400, 60}, "no object");
    expect_rect_near(ui().rects[2], {300, 300, 400, 60}, "no slot");
    EXPECT_EQ(ui().focus, 2u);
    EXPECT_TRUE(ui().focus_rect_valid);
    // The focus rect is that of the focused widget even when it is the shared default.
    EXPECT_EQ(ui().focus_rect, ui().rects[1]);
    EXPECT_TRUE(ui().focus_color_valid);
    EXPECT_EQ(ui().focus_color, (PageColour{1, 2, 3, 4}));
    // The focus marker jumps to its targets when it first shows, 28 pixels outside.
    EXPECT_TRUE(ui().marker_active);
    // From the focused rect 300, 300, 400, 60: left edge 300 - 28 = 272, middle of the height 300
    // + 30 = 330, right edge 700 + 28 = 728.
    EXPECT_NEAR(ui().marker_from[0], 272.0f, 1e-3f);
    EXPECT_NEAR(ui().marker_from[1], 330.0f, 1e-3f);
    EXPECT_NEAR(ui().marker_from[2], 728.0f, 1e-3f);
}

TEST_F(PagePlacement, WithoutTheLayoutEveryWidgetTakesTheDefault)
{
    // Slot 401 can then no longer be looked up, which must lead to the default rect and not to a
    // missing one.
    ctx().ui_layouts.clear();
    Widget a;
    a.id = 1;
    a.layout_slot = 401;
    // The same widget twice, with the same id: rects are kept by position on the page, so there
    // are still two.
    add_page(0x80000, {a, a});
    ASSERT_TRUE(brindle_push_page(handle(), 0x80000));
    frame();
    ASSERT_EQ(ui().rects.size(), 2u);
    EXPECT_EQ(ui().rects[0], (UiLayoutRect{300, 300, 400, 60}));
    EXPECT_EQ(ui().rects[1], ui().rects[0]);
    // Only labels: the focus check falls back to the first widget, whatever its kind.
    EXPECT_EQ(ui().focus, 1u);
}

} // namespace
