/*
 * Checks how a pointer's x becomes a slider's value: the place along the track maps linearly onto
 * the range, stops at both ends, and goes to the value and its text. One slider and one rectangle
 * are set by hand, so no page is built. Other cases cover a pointer that is ignored and an action
 * that takes the value in the slider's place.
 */
#include "brindle/pages/slider_pointer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SliderPointerCase {
    float x;
    std::int32_t decimals;
    float value;
    const char* text;
};

// A slider in (0, 0, 1000, 100): its track runs from 80 to 900.
class SliderPointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        slider_.id = 4;
        slider_.kind = kWidgetSlider;
        slider_.min_value = 0.1f;
        slider_.max_value = 0.7f;
        slider_.value_ptr = &value_;
        slider_.edit_text = &text_;
        // The list holds a copy, so the tests change ui_.widgets[0] and not slider_. Both point at
        // the same value_ and text_.
        ui_.widgets = {slider_};
        ui_.rects = {{0, 0, 1000, 100}};
    }

    PageUiState ui_;
    PageContext context_;
    Widget slider_;
    float value_ = 0.5f;
    std::string text_;
};

TEST_F(SliderPointer, TheEndsAreTheRangeAndTheTextFollowsTheDecimals)
{
    // The track is 820 wide, so x = 490 is 410 along it, one half: 0.1 + 0.5 * 0.6 = 0.4. With no
    // decimals 0.7 is rounded to "1".
    const SliderPointerCase cases[] = {
        {-50.0f, 2, 0.1f, "0.10"}, {80.0f, 2, 0.1f, "0.10"},   {900.0f, 1, 0.7f, "0.7"},
        {5000.0f, 0, 0.7f, "1"},   {490.0f, 3, 0.4f, "0.400"}, {490.0f, -1, 0.4f, "0"},
    };
    for (const SliderPointerCase& c : cases) {
        SCOPED_TRACE(c.x);
        ui_.widgets[0].value_decimals = c.decimals;
        EXPECT_TRUE(set_slider_from_pointer(ui_, context_, ui_.widgets[0], false, false, c.x));
        // At the ends the value must be the limit itself, as the sum min + 1 * (max - min) could
        // miss it by a rounding error.
        if (c.x <= 80.0f || c.x >= 900.0f) {
            EXPECT_EQ(value_, c.value) << "exactly the range's end";
        } else {
            EXPECT_FLOAT_EQ(value_, c.value);
        }
        EXPECT_EQ(text_, c.text);
        EXPECT_EQ(ui_.drag_widget, 0u);
    }
    // The text shows the value times the scale plus the offset: 0.7 * 100 - 10 = 60.
    ui_.widgets[0].value_scale = 100.0f;
    ui_.widgets[0].value_offset = -10.0f;
    ui_.widgets[0].value_decimals = 0;
    EXPECT_TRUE(set_slider_from_pointer(ui_, context_, ui_.widgets[0], true, false, 900.0f));
    EXPECT_EQ(text_, "60");
    EXPECT_EQ(ui_.drag_widget, 4u);
    // While an edit runs its text is left alone.
    ui_.editing = 1;
    EXPECT_TRUE(set_slider_from_pointer(ui_, context_, ui_.widgets[0], false, false, 80.0f));
    EXPECT_EQ(text_, "60");
}

TEST_F(SliderPointer, NoRectangleOrAShortTrackIgnoresThePointer)
{
    ui_.rects.clear();
    EXPECT_FALSE(set_slider_from_pointer(ui_, context_, ui_.widgets[0], true, false, 500.0f));
    // The track is 0.82 of the width: 10.25 pixels at 12.5, 0.82 at 1.
    ui_.rects = {{0, 0, 12.5f, 100}};
    EXPECT_TRUE(set_slider_from_pointer(ui_, context_, ui_.widgets[0], false, false, 5.0f));
    ui_.rects = {{0, 0, 1, 100}};
    EXPECT_FALSE(set_slider_from_pointer(ui_, context_, ui_.widgets[0], false, false, 0.5f));
    // The first call asked for a drag, but a pointer that is ignored starts none.
    EXPECT_EQ(ui_.drag_widget, 0u);
}

TEST_F(SliderPointer, AHandOverNeedsAnAction)
{
    // The slider has no action yet, so there is nothing to hand the value to and the call is
    // refused.
    EXPECT_FALSE(set_slider_from_pointer(ui_, context_, ui_.widgets[0], true, true, 500.0f));
    std::uint8_t flag = 0;
    ui_.widgets[0].on_activate.type = kPageActionFlipByte;
    ui_.widgets[0].on_activate.target = &flag;
    value_ = 0.5f;
    EXPECT_TRUE(set_slider_from_pointer(ui_, context_, ui_.widgets[0], true, true, 900.0f));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(value_, 0.5f) << "the value is the action's to store";
    // The action finds the new value here. Both flags below are down again once the call returns.
    EXPECT_EQ(ui_.slider_value, 0.7f);
    EXPECT_FALSE(ui_.slider_value_pending);
    EXPECT_FALSE(ui_.slider_value_final);
    EXPECT_EQ(ui_.drag_widget, 4u);
}

} // namespace
