/*
 * Runs the stacked pages for one frame as a series of passes over the top page. update_pages
 * repeats run_page_pass while a pass answers Again; a pass builds the page, reads the pointer,
 * places the widgets, turns input flags into edges, then handles the keyboard before the pointer.
 * PagePass carries one pass's values through the helpers, while focus, edit, drag and previous
 * input live in PageUiState and outlast it. Hit tests rely on the rectangles placed earlier in the
 * same pass. A step that runs a widget's action through PagePass::run ends the pass, because the
 * action may have changed the page or the stack.
 */
#include "brindle/pages/update_pages.h"

#include <array>
#include <cstring>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/debug_ui/imgui_layer.h"
#include "brindle/input/pointer_queries.h"
#include "brindle/layouts/layout_runtime.h"
#include "brindle/pages/build_page.h"
#include "brindle/pages/focus_marker.h"
#include "brindle/pages/key_repeat.h"
#include "brindle/pages/page_actions.h"
#include "brindle/pages/page_sounds.h"
#include "brindle/pages/page_ui.h"
#include "brindle/pages/pointer_latch.h"
#include "brindle/pages/slider_pointer.h"
#include "brindle/pages/text_edit.h"
#include "brindle/pages/widget_lookup.h"
#include "brindle/pages/widget_placement.h"

namespace {

// A held direction whose repeat is due on every pass (a frame slower than the repeat
// step) would otherwise run its action pass after pass without end.
constexpr int kMaxPagePasses = 16;

using PageEdges = std::array<bool, kPageInputCount>;

enum class PassEnd {
    Again, // done: run another pass for the top page
    Stop,  // the frame's passes end
};

// One pass's working values.
struct PagePass {
    BrindleContext& ctx;
    PageUiState& ui;
    PageContext context;
    // True for an input that went down in this pass or whose key repeat came due.
    PageEdges edges{};
    // Stays false while imgui or the layout editor has the mouse; page_pointer_step then makes no
    // hit test.
    bool use_pointer = false;
    bool held = false;
    bool pressed = false;
    float px = 0.0f; // hit-test position, page pixels
    float py = 0.0f;

    // The stack_changed answer is dropped: the pass ends after a run, and the next one reads the
    // top of the stack afresh.
    bool run(const PageAction& action)
    {
        bool stack_changed = false;
        return run_page_action(ui, action, context, stack_changed);
    }
    void sound(const char* name) { play_page_sound(ctx, name); }
    // Takes the raw mouse position, not px and py, which may be in render coordinates.
    void arm() { arm_pointer_latch(ui, ui.mouse_x, ui.mouse_y); }
    std::size_t stack_size() const { return ctx.pages.stack.size(); }
};

// Copies the struct's bytes so that a PageInputIndex can select a flag. This needs PageInputs to
// be trivially copyable, one byte per input in index order, and no larger than kPageInputCount
// bytes.
std::array<std::uint8_t, kPageInputCount> page_input_flags(const PageInputs& inputs)
{
    std::array<std::uint8_t, kPageInputCount> flags{};
    std::memcpy(flags.data(), &inputs, sizeof inputs);
    return flags;
}

// Ends the edit with its commit; when that changed something, the edited widget's
// on_activate runs (no sound). Whether it changed (the pass is then done).
bool finish_edit_with_activate(PagePass& pass)
{
    // Taken before the edit ends, so the lookup below does not depend on what end_text_edit leaves
    // in edit_widget.
    const std::uint32_t edited = pass.ui.edit_widget;
    if (!end_text_edit(pass.ui))
        return false;
    // A widget that is gone or has no on_activate still gives true: the commit itself changed
    // something, and the page needs another pass.
    if (const Widget* widget = find_widget(pass.ui, edited);
        widget != nullptr && !widget->on_activate.empty())
        pass.run(widget->on_activate);
    return true;
}

void read_page_pointer(PagePass& pass, std::int32_t width, std::int32_t height)
{
    PageUiState& ui = pass.ui;
    const InputSnapshot& snapshot = pass.ctx.input_devices.snapshot;
    ui.mouse_x = snapshot.mouse_x;
    ui.mouse_y = snapshot.mouse_y;
    pass.px = static_cast<float>(ui.mouse_x);
    pass.py = static_cast<float>(ui.mouse_y);
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The raw position stays the hit-test position when the page has no size or the conversion
    // fails.
    if (width >= 1 && height >= 1 && pointer_render_position(pass.ctx, x, y, width, height)) {
        pass.px = static_cast<float>(x);
        pass.py = static_cast<float>(y);
    }
    // With mouse_was_down cleared here, a button still held when the capture ends counts as a new
    // press.
    if (imgui_wants_capture_mouse() || layout_editor_enabled(pass.ctx)) {
        ui.mouse_was_down = 0;
        return;
    }
    pass.use_pointer = true;
    if ((snapshot.mouse_buttons & 1u) == 0) {
        ui.mouse_was_down = 0;
    } else {
        pass.held = true;
        // mouse_was_down outlasts the pass, so a second pass in the same frame sees the button
        // held but not pressed, and one click does not run twice.
        if (!ui.mouse_was_down) {
            pass.pressed = true;
            activate_pointer(ui);
        }
        ui.mouse_was_down = 1;
    }
    arm_pointer_latch_if_idle(ui, ui.mouse_x, ui.mouse_y);
    note_pointer_position(ui, ui.mouse_x, ui.mouse_y);
}

// Adds repeat edges to the press edges already set and clears none. It steps with the whole dt on
// every pass, so a frame with two passes steps a held direction twice.
void step_page_key_repeats(PagePass& pass, const std::array<std::uint8_t, kPageInputCount>& input, float dt)
{
    // Left, right, up, down: the order the repeats are stepped in.
    constexpr std::array<std::pair<PageInputIndex, std::size_t>, kKeyRepeatCount> kRepeats = {{
        {kPageInputLeft, 2},
        {kPageInputRight, 3},
        {kPageInputUp, 0},
        {kPageInputDown, 1},
    }};
    // The second number of a pair is the record in ui.key_repeat (up 0, down 1, left 2, right 3),
    // which is not the stepping order.
    for (const auto& [input_index, record] : kRepeats)
        if (step_key_repeat(pass.ui.key_repeat[record], input[input_index] != 0, dt))
            pass.edges[input_index] = true;
}

// Moves the focus to target when it names a widget.
void page_nav_to(PageUiState& ui, std::uint32_t target)
{
    // An id of 0 or one missing from this build leaves the focus alone without a sound; left and
    // right play kPageSoundCant in that case.
    if (find_widget(ui, target) != nullptr)
        ui.focus = target;
}

// Runs the tab input's button (the first widget with the role); the pass is done when
// it has an action.
bool page_tab_input(PagePass& pass, std::uint8_t role, const char* sound)
{
    pass.arm();
    for (const Widget& widget : pass.ui.widgets) {
        if (widget.tab_role != role)
            continue;
        // The first widget with the role decides: if its action is empty, later ones are not tried
        // and the input ends in the cant sound.
        if (widget.on_activate.empty())
            break;
        pass.sound(sound);
        pass.run(widget.on_activate);
        return true;
    }
    pass.sound(kPageSoundCant);
    return false;
}

// Outcome of a keyboard or pointer step. Continue goes on within the pass, Done becomes
// PassEnd::Again so that the page is rebuilt in this frame, and StopFrame becomes PassEnd::Stop
// after a text edit has begun.
enum class KeyEnd {
    Continue,
    Done,
    StopFrame,
};

// Handles vertical moves, left, right, confirm or back, then the tab inputs. Up wins over down and
// confirm over back. Moves change ui.focus only, so a confirm in the same pass still acts on the
// widget that was focused at the start. The caller passes a copy, since an action may rebuild the
// list.
KeyEnd page_keyboard_step(PagePass& pass, const Widget& focused)
{
    PageUiState& ui = pass.ui;
    PageEdges& e = pass.edges;
    if (is_editing_widget(ui, focused.id)) {
        e[kPageInputUp] = e[kPageInputDown] = e[kPageInputLeft] = e[kPageInputRight] = false;
        // Both keys commit the edit. The step returns before the confirm and back handling below,
        // so the press that closes an edit does not also activate the widget or pop the page.
        // After a change, the next pass finds the key already in prev_input.
        if (e[kPageInputConfirm] || e[kPageInputBack]) {
            if (finish_edit_with_activate(pass))
                return KeyEnd::Done;
            e.fill(false);
        }
        return KeyEnd::Continue;
    }
    if (e[kPageInputUp]) {
        pass.arm();
        page_nav_to(ui, focused.nav_up);
    } else if (e[kPageInputDown]) {
        pass.arm();
        page_nav_to(ui, focused.nav_down);
    }
    if (e[kPageInputLeft]) {
        pass.arm();
        // An action on left replaces the focus move: nav_left counts only when on_left is empty.
        // Right works the same way.
        if (!focused.on_left.empty()) {
            pass.sound(kPageSoundLeft);
            pass.run(focused.on_left);
            return KeyEnd::Done;
        }
        if (find_widget(ui, focused.nav_left) != nullptr)
            ui.focus = focused.nav_left;
        else
            pass.sound(kPageSoundCant);
    }
    if (e[kPageInputRight]) {
        pass.arm();
        if (!focused.on_right.empty()) {
            pass.sound(kPageSoundRight);
            pass.run(focused.on_right);
            return KeyEnd::Done;
        }
        if (find_widget(ui, focused.nav_right) != nullptr)
            ui.focus = focused.nav_right;
        else
            pass.sound(kPageSoundCant);
    }
    if (e[kPageInputConfirm]) {
        // Opening the edit does not run on_activate; finish_edit_with_activate does so later if
        // the commit changed something.
        if (focused.edit_text != nullptr && focused.confirm_edits_text) {
            begin_text_edit(ui, focused, false);
            return KeyEnd::StopFrame;
        }
        if (!focused.on_activate.empty()) {
            pass.arm();
            // The flag silences the keyboard only; page_generic_click plays the confirm sound
            // without asking it.
            if (focused.confirm_sound)
                pass.sound(kPageSoundConfirm);
            pass.run(focused.on_activate);
            return KeyEnd::Done;
        }
        pass.sound(kPageSoundCant);
    } else if (e[kPageInputBack]) {
        if (!focused.on_back.empty()) {
            pass.arm();
            pass.run(focused.on_back);
            return KeyEnd::Done;
        }
        // Without an action of its own, back pops the page, but the last page on the stack stays.
        if (pass.stack_size() > 1) {
            pass.arm();
            pass.run(PageAction{kPageActionPop});
            return KeyEnd::Done;
        }
    }
    // Also reached after a plain focus move or a confirm that found no action. A tab input without
    // an action gives false, so the next one is still tried.
    if (e[kPageInputPreviousTab] && page_tab_input(pass, 1, kPageSoundLeft))
        return KeyEnd::Done;
    if (e[kPageInputNextTab] && page_tab_input(pass, 2, kPageSoundRight))
        return KeyEnd::Done;
    return KeyEnd::Continue;
}

// A page without a focused widget (its build gave none) still leaves by back.
KeyEnd page_keyboard_without_focus(PagePass& pass)
{
    if (!pass.edges[kPageInputBack] || pass.stack_size() <= 1)
        return KeyEnd::Continue;
    pass.arm();
    pass.run(PageAction{kPageActionPop});
    return KeyEnd::Done;
}

// The dragged slider follows the pointer.
void page_drag_rule(PagePass& pass)
{
    // The callers of set_slider_from_pointer differ in its two flags: a press on the track passes
    // true and false, a drag false and false, a release false and true.
    const Widget* dragged = find_widget(pass.ui, pass.ui.drag_widget);
    if (dragged != nullptr && dragged->kind == kWidgetSlider)
        set_slider_from_pointer(pass.ui, pass.context, *dragged, false, false, pass.px);
}

// A drag ends: the value goes to the slider's on_activate. Whether that ran.
bool page_release_rule(PagePass& pass)
{
    PageUiState& ui = pass.ui;
    if (ui.drag_widget == 0)
        return false;
    bool handed_over = false;
    const Widget* dragged = find_widget(ui, ui.drag_widget);
    if (dragged != nullptr && dragged->kind == kWidgetSlider) {
        // Copied because handing the value over may run an action that rebuilds the list.
        const Widget copy = *dragged;
        handed_over = set_slider_from_pointer(ui, pass.context, copy, false, true, pass.px);
    }
    // The drag ends even when its widget is gone from the build or is no longer a slider.
    ui.drag_widget = 0;
    return handed_over;
}

// Handles a click on the widget as a whole and on row parts without an action. Unlike confirm, a
// click that opens an edit also runs on_activate at once. On other widgets an open edit is
// committed first; if that changed something, the pass ends and the clicked widget's own action
// does not run.
KeyEnd page_generic_click(PagePass& pass, const Widget& clicked)
{
    PageUiState& ui = pass.ui;
    if (clicked.edit_text != nullptr && clicked.confirm_edits_text) {
        begin_text_edit(ui, clicked, false);
        if (clicked.on_activate.empty())
            return KeyEnd::Continue;
        pass.sound(kPageSoundConfirm);
        pass.run(clicked.on_activate);
        return KeyEnd::Done;
    }
    if (ui.editing && finish_edit_with_activate(pass))
        return KeyEnd::Done;
    if (clicked.on_activate.empty()) {
        pass.sound(kPageSoundCant);
        return KeyEnd::Continue;
    }
    pass.sound(kPageSoundConfirm);
    pass.run(clicked.on_activate);
    return KeyEnd::Done;
}

// Runs an arrow's or area's action after its sound; false for an empty action.
bool page_click_action(PagePass& pass, const PageAction& action, const char* sound)
{
    if (action.empty())
        return false;
    pass.sound(sound);
    pass.run(action);
    return true;
}

// Parts are tested in a fixed order, so where two overlap the earlier one gets the click. An arrow
// or value area without an action, and a spot outside the parts, count as a click on the whole
// row.
KeyEnd page_click_choice(PagePass& pass, const Widget& row, const UiLayoutRect& rect)
{
    const ChoiceRowLayout parts = layout_choice_row(row, rect);
    const float x = pass.px;
    const float y = pass.py;
    if (rect_contains(parts.left_arrow, x, y))
        return page_click_action(pass, row.on_left, kPageSoundLeft) ? KeyEnd::Done
                                                                    : page_generic_click(pass, row);
    if (rect_contains(parts.right_arrow, x, y))
        return page_click_action(pass, row.on_right, kPageSoundRight) ? KeyEnd::Done
                                                                      : page_generic_click(pass, row);
    if (rect_contains(parts.value_area, x, y))
        return page_click_action(pass, row.on_activate, kPageSoundConfirm) ? KeyEnd::Done
                                                                           : page_generic_click(pass, row);
    if (parts.has_text_box && rect_contains(parts.text_box, x, y)) {
        begin_text_edit(pass.ui, row, false);
        return KeyEnd::StopFrame;
    }
    if (parts.has_alt_text_box && rect_contains(parts.alt_text_box, x, y)) {
        begin_text_edit(pass.ui, row, true);
        return KeyEnd::StopFrame;
    }
    return page_generic_click(pass, row);
}

KeyEnd page_click_slider(PagePass& pass, const Widget& slider, const UiLayoutRect& rect)
{
    const SliderRowLayout parts = layout_slider_row(slider, rect);
    const float x = pass.px;
    const float y = pass.py;
    if (parts.has_step_buttons) {
        // A step button without an action does not end the search, unlike an arrow of a choice
        // row: the text box and the track are tested next.
        if (rect_contains(parts.left_button, x, y) && page_click_action(pass, slider.on_left, kPageSoundLeft))
            return KeyEnd::Done;
        if (rect_contains(parts.right_button, x, y) &&
            page_click_action(pass, slider.on_right, kPageSoundRight))
            return KeyEnd::Done;
    }
    if (parts.has_text_box && rect_contains(parts.text_box, x, y)) {
        begin_text_edit(pass.ui, slider, false);
        return KeyEnd::StopFrame;
    }
    const float length = parts.track_x1 - parts.track_x0;
    // The track takes clicks up to 10 pixels above or below its line, and none when it is 4 pixels
    // long or less. From 100 to 300 at height 86 it covers x 100 to 300 and y 76 to 96.
    if (length > 4.0f && x >= parts.track_x0 && x <= parts.track_x0 + length && y >= parts.track_y - 10.0f &&
        y <= parts.track_y + 10.0f) {
        // The value is set before on_activate runs.
        set_slider_from_pointer(pass.ui, pass.context, slider, true, false, x);
        return page_click_action(pass, slider.on_activate, kPageSoundConfirm) ? KeyEnd::Done
                                                                              : KeyEnd::Continue;
    }
    return page_generic_click(pass, slider);
}

KeyEnd page_click(PagePass& pass, const Widget& clicked)
{
    PageUiState& ui = pass.ui;
    ui.focus = clicked.id;
    // Without a rectangle the row has no parts to test, so it is clicked as a whole.
    const UiLayoutRect* rect = widget_rect(ui, clicked.id);
    if (clicked.kind == kWidgetChoice && rect != nullptr)
        return page_click_choice(pass, clicked, *rect);
    if (clicked.kind == kWidgetSlider && rect != nullptr)
        return page_click_slider(pass, clicked, *rect);
    return page_generic_click(pass, clicked);
}

KeyEnd page_pointer_step(PagePass& pass)
{
    PageUiState& ui = pass.ui;
    // A drag ends here too when the mouse is captured, with px as its last position.
    if (!pass.use_pointer)
        return page_release_rule(pass) ? KeyEnd::Done : KeyEnd::Continue;
    const Widget* hit = nullptr;
    // The first widget in list order under the pointer wins, and labels let the pointer through.
    for (std::size_t i = 0; i < ui.widgets.size() && i < ui.rects.size(); ++i) {
        if (ui.widgets[i].kind != kWidgetLabel && rect_contains(ui.rects[i], pass.px, pass.py)) {
            hit = &ui.widgets[i];
            break;
        }
    }
    if (!pass.held) {
        // Hovering moves the focus only while mouse_active is set.
        if (hit != nullptr && hit->id != 0 && ui.mouse_active && hit->id != ui.focus)
            ui.focus = hit->id;
        return page_release_rule(pass) ? KeyEnd::Done : KeyEnd::Continue;
    }
    if (pass.pressed && hit != nullptr && hit->id != 0) {
        // The widget is copied: its actions may rebuild the list it sits in.
        const Widget clicked = *hit;
        return page_click(pass, clicked);
    }
    page_drag_rule(pass);
    return KeyEnd::Continue;
}

PassEnd run_page_pass(BrindleContext& ctx, std::int32_t width, std::int32_t height, float dt)
{
    PageUiState& ui = ctx.page_ui;
    // Copied, so a push or pop during the pass cannot pull the entry away.
    const PageStackEntry top = ctx.pages.stack.back();
    if (top.desc == nullptr) {
        ui.page_id = 0;
        return PassEnd::Stop;
    }
    ui.page_id = top.desc->id;
    if (top.desc->build == nullptr)
        return PassEnd::Stop;
    PagePass pass{ctx, ui, PageContext{&ctx, &ctx.pages, width, height, top.arg, ui.page_id, top.state}};
    build_page(ui, top, pass.context);
    const std::uint32_t focused_id = ui.focus;

    const auto before = page_input_flags(ui.prev_input);
    // Updated before any action runs. A confirm that was 0 and is now 1 gives an edge in this
    // pass; in a second pass of the frame both are 1 and there is none.
    ui.prev_input = ui.input;
    const auto input = page_input_flags(ui.input);
    read_page_pointer(pass, width, height);
    place_page_widgets(ctx, ui);
    for (std::size_t k = 0; k < kPageInputCount; ++k)
        pass.edges[k] = input[k] != 0 && before[k] == 0;
    // Has to follow the loop above, which assigns each edge and would wipe out a repeat set before
    // it.
    step_page_key_repeats(pass, input, dt);

    KeyEnd key = KeyEnd::Continue;
    if (const Widget* focused = find_widget(ui, focused_id); focused != nullptr) {
        const Widget copy = *focused;
        key = page_keyboard_step(pass, copy);
    } else {
        key = page_keyboard_without_focus(pass);
    }
    if (key == KeyEnd::Done)
        return PassEnd::Again;
    if (key == KeyEnd::StopFrame)
        return PassEnd::Stop;

    // Looked up again, because the keyboard may have moved the focus or the build may have left it
    // on no widget.
    const Widget* now = find_widget(ui, ui.focus);
    if (now == nullptr) {
        ui.focus = first_focusable_widget(ui);
        now = find_widget(ui, ui.focus);
    }
    // The focus has left the edited widget, so its text is committed before the pointer is
    // handled.
    if (ui.editing && (now == nullptr || ui.edit_widget != now->id) && finish_edit_with_activate(pass))
        return PassEnd::Again;
    // With labels only, the first of them takes the focus; an empty page has focus 0.
    if (now == nullptr) {
        ui.focus = ui.widgets.empty() ? 0 : ui.widgets.front().id;
        now = ui.widgets.empty() ? nullptr : &ui.widgets.front();
    }
    // Read now, because an action in the pointer step may rebuild the list that now points into.
    const std::uint32_t now_id = now != nullptr ? now->id : 0;

    const KeyEnd pointer = page_pointer_step(pass);
    if (pointer == KeyEnd::Done)
        return PassEnd::Again;
    if (pointer == KeyEnd::StopFrame)
        return PassEnd::Stop;
    // Stores the focus from before the pointer step, so a hover in this pass is not included. A
    // pass that ended early leaves the entry as it was.
    if (ui.page_id != 0 && now != nullptr)
        ui.remembered_focus[ui.page_id] = now_id;
    return PassEnd::Stop;
}

} // namespace

void update_pages(BrindleContext& ctx, std::int32_t width, std::int32_t height, float dt)
{
    PageUiState& ui = ctx.page_ui;
    ui.pages_updated = 0;
    if (ctx.pages.stack.empty())
        return;
    ui.pages_updated = 1;
    // Counted once per frame, not per pass, and back at 0 outside an edit.
    ui.caret_time = ui.editing ? ui.caret_time + dt : 0.0f;
    const std::uint32_t start_focus = ui.focus;
    ui.focus_rect_valid = 0;
    ui.focus_color_valid = 0;
    // The stack is checked before each pass, since an action may pop the last page and
    // run_page_pass reads the top entry unchecked.
    for (int pass = 0; pass < kMaxPagePasses && !ctx.pages.stack.empty(); ++pass)
        if (run_page_pass(ctx, width, height, dt) != PassEnd::Again)
            break;
    update_focus_marker(ui, dt);
    // Compares only the start and end of the frame: several moves give one sound, and a focus that
    // returns to its start or ends at 0 gives none.
    if (ui.focus != 0 && ui.focus != start_focus)
        play_page_sound(ctx, kPageSoundCursorMove);
    if (ctx.pages.stack.empty())
        reset_page_ui_after_empty_stack(ui);
}
