/*
 * Drives whole page frames with chosen input and checks what comes out: the focus, the actions
 * run, the page stack and the sounds. A test builds widgets, places them with put_object where the
 * pointer matters, opens their page, then feeds keys or a pointer position to frame() and reads
 * ui(), ctx() and take_sounds(). take_sounds() also empties the list, so where it is called
 * decides which frames an expectation covers. The two slider tests share file-level variables with
 * their handler and reset them first.
 */
#include "brindle/pages/update_pages.h"

#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "brindle/core/page_handler.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/support/page_host.h"
#include "brindle/support/imgui_layer_window.h"

namespace {

using brindle_test::page_inputs;
using Sounds = std::vector<std::string>;

// A test that uses keys alone can leave the slot at 0: the button then has no placed object and
// takes the shared default rect, which does not matter to the keys.
Widget update_button(std::uint32_t id, std::uint32_t slot = 0)
{
    Widget widget;
    widget.id = id;
    widget.kind = kWidgetButton;
    widget.layout_slot = slot;
    return widget;
}

// The action holds a pointer to the flag, so the flag must outlive the frames that may run it. The
// tests start it at 0 and read 1 once the action has run.
PageAction update_flip(std::uint8_t* flag)
{
    PageAction action;
    action.type = kPageActionFlipByte;
    action.target = flag;
    return action;
}

// What the slider's handler saw of the pending value.
struct SliderCall {
    bool pending;
    float value;
    float stored;
};
// File-level because the handler is a plain function and cannot capture a test's locals. Both
// variables keep their contents from one test to the next.
std::vector<SliderCall> update_slider_calls;
float update_slider_value = 0.0f;

void update_slider_handler(PageContext* context, std::uint32_t)
{
    const PageUiState& ui = context->ctx->page_ui;
    // Pending and stored values are recorded together because they differ while a release is
    // handed over: 0.25 against 1.0 in the drag test.
    update_slider_calls.push_back({ui.slider_value_pending != 0, ui.slider_value, update_slider_value});
}

// Adds to the page host a linked column of buttons and an open() that leaves the page ready for
// the input under test.
class PageFrames : public brindle_test::PageHost {
protected:
    // A column of buttons 1..count linked by nav_up and nav_down, each in its own slot.
    void column(std::uint32_t page_id, std::uint32_t count)
    {
        brindle_test::FixturePage table;
        table.id = page_id;
        for (std::uint32_t i = 1; i <= count; ++i) {
            Widget widget = update_button(i, 500 + i);
            // Id 0 means no neighbour. With a count of 3, widget 1 has nav_up 0 and widget 3 has
            // nav_down 0, so the column has two ends and no wrap.
            widget.nav_up = i - 1;
            widget.nav_down = i + 1 <= count ? i + 1 : 0;
            table.widgets.push_back(widget);
            // Rows start 0.01 apart but are 0.009 high, so no two overlap and a pointer is over
            // one widget at most.
            put_object(500 + i, 0.1f, 0.01f * static_cast<float>(i - 1), 0.5f, 0.009f);
        }
        add_page(std::move(table));
    }
    void open(std::uint32_t page_id)
    {
        // ASSERT needs a void function, and a failed push leaves this helper but not the test that
        // called it.
        ASSERT_TRUE(brindle_push_page(handle(), page_id));
        // The first frame gives the page its focus, which plays a cursor sound. Dropping that
        // sound here lets a test expect just those its own input makes.
        frame();
        take_sounds();
    }
};

// One frame rate with the frames, counted from 0, at which a held key moves the focus. At 60
// frames a second the press itself moves it on frame 0, the first repeat comes on frame 20 and the
// others every 5 frames: 9 moves, from widget 1 to widget 10.
struct RepeatCase {
    int rate;
    std::vector<int> moves; // frames at which the focus moved
};

// From gen_key_repeat_expected.py: a float32 model of the timers.
const RepeatCase kRepeatCases[] = {
    {30, {0, 10, 13, 16, 19, 22, 25, 28}},
    {60, {0, 20, 25, 30, 35, 40, 45, 50, 55}},
    {144, {0, 47, 59, 71, 83, 95, 107, 119, 131, 143}},
};

TEST_F(PageFrames, HoldingDownForOneSecondRepeatsAsTheModelSays)
{
    // 200 buttons are far more than the 10 moves of the longest case, so the focus never reaches
    // the end of the column, where moves would stop.
    column(0x80000, 200);
    for (const RepeatCase& c : kRepeatCases) {
        SCOPED_TRACE(c.rate);
        brindle_clear_pages(handle());
        // Without this the page could open on the widget where the previous rate left the focus,
        // and the check for widget 1 below would fail.
        ui().remembered_focus.clear();
        open(0x80000);
        ASSERT_EQ(ui().focus, 1u);
        const float dt = 1.0f / static_cast<float>(c.rate);
        std::vector<int> moves;
        for (int f = 0; f < c.rate; ++f) {
            const std::uint32_t before = ui().focus;
            frame(page_inputs({"down"}), dt);
            if (ui().focus != before) {
                EXPECT_EQ(ui().focus, before + 1);
                moves.push_back(f);
            }
        }
        EXPECT_EQ(moves, c.moves);
        // One cursor sound for each move, repeats included.
        EXPECT_EQ(take_sounds(), Sounds(c.moves.size(), "base:ui_cursor_move"));
        // Letting go clears the repeat.
        frame({}, dt);
        EXPECT_FALSE(ui().key_repeat[1].held);
        EXPECT_EQ(ui().key_repeat[1].timer, 0.0f);
    }
}

TEST_F(PageFrames, UpAndDownTogetherOnlyMoveUpAndNeverWrap)
{
    column(0x80000, 3);
    open(0x80000);
    frame(page_inputs({"down"}));
    // The empty frame lets go of the key, so that the next press is a new one and not a held key
    // waiting for its repeat.
    frame();
    ASSERT_EQ(ui().focus, 2u);
    frame(page_inputs({"up", "down"}));
    EXPECT_EQ(ui().focus, 1u);
    frame();
    frame(page_inputs({"up"}));
    EXPECT_EQ(ui().focus, 1u) << "no wrap at the top";
    // Two sounds for three presses: the press against the top is silent.
    EXPECT_EQ(take_sounds(), (Sounds{"base:ui_cursor_move", "base:ui_cursor_move"}));
}

TEST_F(PageFrames, ConfirmWithoutActionPlaysCantAndIgnoresBack)
{
    add_page(0x80000, {update_button(1)});
    add_page(0x80003, {update_button(2)});
    ASSERT_TRUE(brindle_push_page(handle(), 0x80000));
    open(0x80003);
    // Confirm wins when both keys arrive together. The button has no action, so the only result is
    // the refusal sound, and the stack keeps its two pages.
    frame(page_inputs({"confirm", "back"}));
    EXPECT_EQ(take_sounds(), Sounds{"base:ui_cant"});
    EXPECT_EQ(ctx().pages.stack.size(), 2u);
    // Back alone pops the page, silently, and the page below is updated in the same frame.
    frame();
    frame(page_inputs({"back"}));
    EXPECT_EQ(ctx().pages.stack.size(), 1u);
    EXPECT_EQ(ui().page_id, 0x80000u);
    EXPECT_EQ(ui().focus, 1u);
    // This sound comes from the lower page taking its focus; the pop adds none.
    EXPECT_EQ(take_sounds(), Sounds{"base:ui_cursor_move"});
    // On the only page an empty back does nothing, and plays nothing.
    frame();
    frame(page_inputs({"back"}));
    EXPECT_EQ(ctx().pages.stack.size(), 1u);
    EXPECT_TRUE(take_sounds().empty());
}

TEST_F(PageFrames, APushTakesEffectInTheSameFrameWithoutThePress)
{
    std::uint8_t fired = 0;
    Widget go = update_button(1);
    go.on_activate = {kPageActionPush, 0x80003};
    Widget next = update_button(11);
    next.on_activate = update_flip(&fired);
    add_page(0x80000, {go});
    add_page(0x80003, {next});
    ASSERT_TRUE(brindle_push_page(handle(), 0x80000));
    // A value set by hand, so that the check below can tell an argument passed on from a default
    // one.
    ctx().pages.stack.back().arg = -4;
    frame();
    take_sounds();
    frame(page_inputs({"confirm"}));
    ASSERT_EQ(ctx().pages.stack.size(), 2u);
    EXPECT_EQ(ctx().pages.stack.back().arg, -4) << "pushed with the page's own argument";
    EXPECT_EQ(ui().page_id, 0x80003u);
    EXPECT_EQ(ui().focus, 11u) << widget_table();
    // The new page's button has the focus in this same frame, yet the confirm that pushed the page
    // must not press it as well.
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(take_sounds(), (Sounds{"base:ui_confirm", "base:ui_cursor_move"}));
    // Held on: no new edge.
    frame(page_inputs({"confirm"}));
    EXPECT_EQ(fired, 0);
    frame();
    frame(page_inputs({"confirm"}));
    EXPECT_EQ(fired, 1);
}

TEST_F(PageFrames, LeftRightAndTheTabButtons)
{
    std::uint8_t left = 0;
    std::uint8_t tab = 0;
    Widget row = update_button(1);
    row.on_left = update_flip(&left);
    row.nav_right = 2;
    Widget other = update_button(2);
    // Role 2 answers next_tab. No widget here answers previous_tab, which is why the last check
    // expects a refusal first and then the tab sound.
    other.tab_role = 2;
    other.on_activate = update_flip(&tab);
    add_page(0x80000, {row, other});
    open(0x80000);
    frame(page_inputs({"left"}));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(take_sounds(), Sounds{"base:ui_left"});
    frame(page_inputs({"right"}));
    EXPECT_EQ(ui().focus, 2u);
    // Widget 2 has neither an on_left action nor a left neighbour, so left is refused. On widget 1
    // the same key ran on_left and the focus stayed.
    frame(page_inputs({"left"}));
    EXPECT_EQ(take_sounds(), (Sounds{"base:ui_cursor_move", "base:ui_cant"}));
    frame(page_inputs({"previous_tab", "next_tab"}));
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(take_sounds(), (Sounds{"base:ui_cant", "base:ui_right"}));
}

TEST_F(PageFrames, AStillPointerDoesNotTakeTheFocusBack)
{
    column(0x80000, 3);
    // Widget 3 sits at y 20..29 of the view, x 100..600.
    set_pointer(300, 25, false);
    open(0x80000);
    EXPECT_EQ(ui().focus, 1u);
    frame(page_inputs({"down"}));
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(ui().focus, 2u);
    // One pixel is enough: the pointer has moved, so the widget under it takes the focus.
    set_pointer(301, 25, false);
    frame();
    EXPECT_EQ(ui().focus, 3u);
    EXPECT_EQ(take_sounds(), (Sounds{"base:ui_cursor_move", "base:ui_cursor_move"}));
}

TEST_F(PageFrames, SliderDragAndReleaseHandTheValueOver)
{
    // Left-over calls from another test would break the count of two and the indexes below.
    update_slider_calls.clear();
    update_slider_value = 0.25f;
    const std::uint32_t handler = add_page_handler(ctx().handlers, update_slider_handler);
    std::string text;
    Widget slider;
    slider.id = 1;
    slider.kind = kWidgetSlider;
    slider.layout_slot = 410;
    slider.value_ptr = &update_slider_value;
    slider.edit_text = &text;
    slider.value_decimals = 0;
    // The text shows the value times the scale without decimals, so 0.5 reads 50.
    slider.value_scale = 100.0f;
    slider.on_activate = {kPageActionCallHandler, handler};
    put_object(410, 0.0f, 0.0f, 1.0f, 0.1f); // rect 0, 0, 1000, 100: track 80..900 at y 86
    add_page(0x80000, {slider});
    open(0x80000);
    // The track is 820 wide, so 490 gives (490 - 80) / 820 = 0.5, and the release at 285 gives 205
    // / 820 = 0.25.
    set_pointer(490, 86, true); // half way
    frame();
    EXPECT_FLOAT_EQ(update_slider_value, 0.5f);
    EXPECT_EQ(text, "50");
    EXPECT_EQ(ui().drag_widget, 1u);
    // Once the drag has begun, x alone counts: the pointer is far below the row, and the value is
    // held to 1.
    set_pointer(2000, 300, true); // dragged past the end
    frame();
    EXPECT_EQ(update_slider_value, 1.0f);
    set_pointer(285, 300, false); // released a quarter of the way
    frame();
    EXPECT_EQ(ui().drag_widget, 0u);
    ASSERT_EQ(update_slider_calls.size(), 2u);
    EXPECT_FALSE(update_slider_calls[0].pending);
    EXPECT_TRUE(update_slider_calls[1].pending);
    EXPECT_FLOAT_EQ(update_slider_calls[1].value, 0.25f);
    EXPECT_EQ(update_slider_calls[1].stored, 1.0f) << "the hand-over leaves the value to the handler";
    EXPECT_FALSE(ui().slider_value_pending);
    EXPECT_EQ(take_sounds(), Sounds{"base:ui_confirm"});
}

TEST_F(PageFrames, AnEmptyLeftArrowIsAGenericClick)
{
    std::string text = "abc";
    std::uint8_t fired = 0;
    Widget row;
    row.id = 5;
    row.kind = kWidgetChoice;
    row.layout_slot = 420;
    row.edit_text = &text;
    row.edit_max_len = 8;
    put_object(420, 0.0f, 0.0f, 1.0f, 0.1f); // left arrow 894..938, y 64..88
    // A copy of the first row that differs in having no text to edit. That decides what its left
    // arrow does: start an edit on row 5, run on_activate on row 6.
    Widget plain = row;
    plain.id = 6;
    plain.layout_slot = 421;
    plain.edit_text = nullptr;
    plain.on_activate = update_flip(&fired);
    put_object(421, 0.0f, 0.2f, 1.0f, 0.1f);
    add_page(0x80000, {row, plain});
    open(0x80000);
    set_pointer(900, 70, true);
    frame();
    EXPECT_TRUE(ui().editing);
    EXPECT_EQ(ui().edit_widget, 5u);
    EXPECT_TRUE(take_sounds().empty());
    set_pointer(900, 70, false);
    frame();
    // The other row's left arrow: its edit ends (a change, but row 5 has no action), and
    // the click is not acted on.
    set_pointer(900, 270, true);
    frame();
    EXPECT_FALSE(ui().editing);
    EXPECT_EQ(fired, 0);
    set_pointer(900, 270, false);
    frame();
    // Pressed again after a release, with no edit left to end, the same arrow now runs the action.
    set_pointer(900, 270, true);
    frame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(take_sounds(), (Sounds{"base:ui_cursor_move", "base:ui_confirm"}));
}

TEST_F(PageFrames, WhileImGuiWantsTheMouseClicksAreIgnoredButADragEnds)
{
    update_slider_calls.clear();
    update_slider_value = 0.0f;
    const std::uint32_t handler = add_page_handler(ctx().handlers, update_slider_handler);
    Widget slider;
    slider.id = 1;
    slider.kind = kWidgetSlider;
    slider.layout_slot = 410;
    slider.value_ptr = &update_slider_value;
    slider.on_activate = {kPageActionCallHandler, handler};
    put_object(410, 0.0f, 0.0f, 1.0f, 0.1f);
    Widget button = update_button(2, 411);
    std::uint8_t fired = 0;
    button.on_activate = update_flip(&fired);
    put_object(411, 0.0f, 0.5f, 1.0f, 0.1f);
    add_page(0x80000, {slider, button});
    open(0x80000);
    set_pointer(490, 86, true);
    frame();
    ASSERT_EQ(ui().drag_widget, 1u);
    // Made only after the drag has started, so that ImGui takes the mouse in the middle of it.
    // GetIO needs the ImGui context, so init() must come first.
    auto layer = std::make_unique<brindle_test::ImguiLayerWindow>();
    QT_SKIP_WITHOUT_LAYER(*layer);
    ASSERT_TRUE(layer->init());
    ImGui::GetIO().WantCaptureMouse = true;
    frame();
    EXPECT_EQ(ui().drag_widget, 0u);
    // The second call is the hand-over: the drag ends although the button was not released.
    EXPECT_EQ(update_slider_calls.size(), 2u);
    set_pointer(300, 550, false);
    frame();
    set_pointer(300, 550, true);
    frame();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(ui().focus, 1u);
    // With the layer gone the same button takes a click again, which shows that the layer was what
    // held the earlier one back.
    layer.reset();
    set_pointer(300, 551, false);
    frame();
    set_pointer(300, 551, true);
    frame();
    EXPECT_EQ(fired, 1);
}

TEST_F(PageFrames, ConfirmEditsAFieldAndTheCommitRunsItsAction)
{
    std::string name = "ab";
    std::uint8_t fired = 0;
    Widget field;
    field.id = 3;
    field.kind = kWidgetTextField;
    field.edit_text = &name;
    field.edit_max_len = 4;
    field.on_activate = update_flip(&fired);
    field.nav_down = 4;
    add_page(0x80000, {field, update_button(4)});
    open(0x80000);
    frame(page_inputs({"confirm"}));
    ASSERT_TRUE(brindle_text_input_active(handle()));
    SDL_Event text{};
    text.type = SDL_EVENT_TEXT_INPUT;
    // Two characters are there and the limit is 4, so c and d fit and e is dropped.
    text.text.text = "cde";
    brindle_handle_event(handle(), &text);
    EXPECT_EQ(name, "abcd");
    frame(page_inputs({"down"})); // directions do not move the focus off the edit
    EXPECT_EQ(ui().focus, 3u);
    // Back ends the edit and keeps the text; the action runs at this commit, not at the confirm
    // that began the edit.
    frame(page_inputs({"back"}));
    EXPECT_FALSE(brindle_text_input_active(handle()));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(take_sounds().empty());
}

} // namespace

namespace {

TEST_F(PageFrames, ASlowFrameWithARepeatDueOnEveryPassStillEnds)
{
    // Grows by 1 for each pass that runs the action, so it counts the passes within one frame.
    float steps = 0.0f;
    Widget row = update_button(1);
    row.on_left.type = kPageActionAddFloat;
    row.on_left.amount = 1.0f;
    row.on_left.target = &steps;
    add_page(0x80000, {row});
    open(0x80000);
    // Each pass steps the held timer by half a second, past the repeat time: the passes
    // stop at their bound of 16.
    frame(page_inputs({"left"}), 0.5f);
    EXPECT_EQ(steps, 16.0f);
    frame(page_inputs({"left"}), 1.0f / 60.0f);
    EXPECT_EQ(steps, 16.0f) << "the timer starts again after a repeat";
}

} // namespace
