/*
 * Checks typing into a widget's text without building a page: one widget is put into the page
 * state by hand and the edit calls are made on it. Beginning an edit notes the target string, its
 * limit and the widget there; typed text and backspaces then change the target at once. Ending the
 * edit clears the target and, for a slider, stores the number that was typed. The last test checks
 * the lengths of UTF-8 sequences on their own.
 */
#include "brindle/pages/text_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/pages/text_edit_utf8.h"

namespace {

// A framework object with one widget, as a build would have left it.
class TextEdit : public ::testing::Test {
protected:
    void SetUp() override { brindle_create(&handle_); }
    BrindleContext& ctx() { return brindle_context(&handle_); }
    PageUiState& ui() { return ctx().page_ui; }
    // Replaces the whole list and returns the widget inside it, so changes made through the
    // reference reach the edit calls. The focus is set too, because a backspace with no edit
    // running looks at the focused widget.
    Widget& only(std::uint8_t kind, std::int32_t limit)
    {
        Widget widget;
        widget.id = 7;
        widget.kind = kind;
        widget.edit_text = &text_;
        widget.edit_max_len = limit;
        ui().widgets = {widget};
        ui().focus = 7;
        return ui().widgets.front();
    }

    BrindleHandle handle_;
    std::string text_;
};

TEST_F(TextEdit, ALimitOfThreeHoldingTwoTakesOneMoreByte)
{
    text_ = "ab";
    begin_text_edit(ui(), only(kWidgetTextField, 3), false);
    ASSERT_TRUE(ui().editing);
    EXPECT_EQ(ui().edit_widget, 7u);
    EXPECT_TRUE(ui().text_input_on);
    // The limit counts bytes: "ab" has room for the "c", and the "d" is dropped.
    page_text_input(ctx(), "cd");
    EXPECT_EQ(text_, "abc");
    page_text_input(ctx(), "e");
    EXPECT_EQ(text_, "abc");
}

TEST_F(TextEdit, ACharacterThatDoesNotFitIsDroppedWholeAndLaterOnesAreTried)
{
    text_ = "ab";
    begin_text_edit(ui(), only(kWidgetTextField, 3), false);
    page_text_input(ctx(), "\xc3\xa9x"); // "é" is two bytes: it would pass the limit
    EXPECT_EQ(text_, "abx");
    // The edit still points at text_, so it can be set here without beginning again. The first "é"
    // makes 1 + 2 = 3 bytes and fits, and the second would make 5.
    text_ = "a";
    page_text_input(ctx(), "\xc3\xa9\xc3\xa9");
    EXPECT_EQ(text_, "a\xc3\xa9");
}

TEST_F(TextEdit, MalformedBytesAreDropped)
{
    begin_text_edit(ui(), only(kWidgetTextField, 0), false); // limit 0: not editable
    EXPECT_FALSE(ui().editing);
    begin_text_edit(ui(), only(kWidgetTextField, 20), false);
    // The literal is split because a hex escape takes in each hex digit that follows: "\x80b"
    // would be one escape. Dropped are a lone continuation byte, a lead byte without its
    // continuation and an encoded surrogate, while the four-byte character at the end is kept.
    page_text_input(ctx(), "a\x80"
                           "b\xc3"
                           "c\xed\xa0\x80"
                           "d\xf0\x9f\x99\x82");
    EXPECT_EQ(text_, "abcd\xf0\x9f\x99\x82");
}

TEST_F(TextEdit, BackspaceRemovesAWholeCharacter)
{
    text_ = "a\xc3\xa9";
    begin_text_edit(ui(), only(kWidgetTextField, 10), false);
    page_text_backspace(ctx(), false);
    EXPECT_EQ(text_, "a");
    page_text_backspace(ctx(), false);
    // One backspace more than there are characters: on an empty text it changes nothing.
    page_text_backspace(ctx(), false);
    EXPECT_EQ(text_, "");
    // A text that ends in a broken sequence loses one byte at a time.
    text_ = "x\xe2\x82";
    // The lead byte e2 needs two continuation bytes and has one, so there is no whole character to
    // remove.
    page_text_backspace(ctx(), false);
    EXPECT_EQ(text_, "x\xe2");
}

TEST_F(TextEdit, CtrlBackspaceOnAnIdleFocusedFieldBeginsTheEditAndEmptiesIt)
{
    text_ = "name";
    only(kWidgetTextField, 10);
    ASSERT_FALSE(ui().editing);
    page_text_backspace(ctx(), true);
    EXPECT_TRUE(ui().editing);
    EXPECT_EQ(ui().edit_target, &text_);
    EXPECT_EQ(text_, "");
}

TEST_F(TextEdit, BackspaceOnAnIdleButtonDoesNothing)
{
    text_ = "name";
    // The button has a text and a limit like a field, so its kind alone keeps it from being
    // edited.
    only(kWidgetButton, 10);
    page_text_backspace(ctx(), true);
    page_text_input(ctx(), "x");
    EXPECT_FALSE(ui().editing);
    EXPECT_EQ(text_, "name");
}

TEST_F(TextEdit, TheAlternateTextOnlyWhenThereIsOne)
{
    std::string second = "2";
    Widget& row = only(kWidgetChoice, 4);
    row.alt_edit_text = &second;
    row.alt_edit_max_len = 2;
    begin_text_edit(ui(), row, true);
    EXPECT_EQ(ui().edit_target, &second);
    EXPECT_EQ(ui().edit_max_len, 2);
    EXPECT_TRUE(ui().edit_alt);
    row.alt_edit_text = nullptr;
    // The alternate text is asked for again, but without one the edit falls back to the main text
    // and its limit of 4.
    begin_text_edit(ui(), row, true);
    EXPECT_EQ(ui().edit_target, &text_);
    EXPECT_EQ(ui().edit_max_len, 4);
    std::string other;
    // Moves the running edit to another string and limit without ending it.
    retarget_text_edit(ui(), &other, 9);
    EXPECT_EQ(ui().edit_target, &other);
    EXPECT_EQ(ui().edit_max_len, 9);
}

TEST_F(TextEdit, EndingCommitsStopsTextInputAndArmsTheLatch)
{
    only(kWidgetTextField, 10);
    // With no edit running there is nothing to commit, and the result is false.
    EXPECT_FALSE(end_text_edit(ui()));
    begin_text_edit(ui(), ui().widgets.front(), false);
    EXPECT_EQ(editing_widget_id(ui()), 7u);
    ui().mouse_x = 12;
    ui().mouse_y = 34;
    ui().mouse_active = 1;
    EXPECT_TRUE(end_text_edit(ui())); // a text edit counts as a change
    EXPECT_FALSE(ui().editing);
    EXPECT_EQ(ui().edit_target, nullptr);
    EXPECT_EQ(editing_widget_id(ui()), 0u);
    EXPECT_FALSE(ui().text_input_on);
    EXPECT_FALSE(ui().mouse_active);
    // The latch keeps the pointer's place at the end of the edit, 12 and 34, while the mouse
    // itself is made inactive.
    EXPECT_TRUE(ui().mouse_armed);
    EXPECT_EQ(ui().armed_x, 12);
    EXPECT_EQ(ui().armed_y, 34);
}

// The result end_text_edit() must give, and the slider's value afterwards when it was 3 before.
struct CommitCase {
    const char* text;
    bool changed;
    float value;
};

TEST_F(TextEdit, ASliderCommitsItsNumberClampedToTheRange)
{
    // The range is -5 to 10, so "1e3" stops at 10 and "-7" at -5. A text that cannot be read
    // leaves the 3 alone, and typing "3" is no change either, so both give false.
    const CommitCase cases[] = {
        {"12abc", true, 10.0f},      {"UnLimited", true, 0.0f}, {"", false, 3.0f},    {"1e3", true, 10.0f},
        {" -2.5e-1x", true, -0.25f}, {"0x10", true, 0.0f},      {"inf", false, 3.0f}, {"-7", true, -5.0f},
        {"1e999", true, 10.0f},      {"-1e999", true, -5.0f},   {"3", false, 3.0f},   {"3.5", true, 3.5f},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.text);
        float value = 3.0f;
        Widget& slider = only(kWidgetSlider, 16);
        slider.value_ptr = &value;
        slider.min_value = -5.0f;
        slider.max_value = 10.0f;
        begin_text_edit(ui(), slider, false);
        // Set after the edit has begun, as typing would do it.
        text_ = c.text;
        EXPECT_EQ(end_text_edit(ui()), c.changed);
        EXPECT_EQ(value, c.value);
    }
}

TEST(TextEditUtf8, SequenceLengths)
{
    struct Case {
        const char* bytes;
        std::size_t length;
    };
    // Length 0 means no valid sequence. Most pairs sit on either side of a limit: c1 bf, e0 9f bf
    // and f0 8f bf bf are longer than their character needs, ed a0 80 is the first surrogate, and
    // f4 90 80 80 is the first past U+10FFFF.
    const Case cases[] = {
        {"a", 1},
        {"\xc3\xa9", 2},
        {"\xc2\x80", 2},
        {"\xc1\xbf", 0},
        {"\xe0\xa0\x80", 3},
        {"\xe0\x9f\xbf", 0},
        {"\xed\x9f\xbf", 3},
        {"\xed\xa0\x80", 0},
        {"\xf0\x90\x80\x80", 4},
        {"\xf0\x8f\xbf\xbf", 0},
        {"\xf4\x8f\xbf\xbf", 4},
        {"\xf4\x90\x80\x80", 0},
        {"\xf5\x80\x80\x80", 0},
        {"\x80", 0},
        {"\xe2\x82", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_sequence_length(c.bytes, 0), c.length) << testing::PrintToString(std::string(c.bytes));
}

} // namespace
