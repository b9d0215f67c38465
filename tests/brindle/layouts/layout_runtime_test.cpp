/*
 * Feeds key events to a bare ImGui context, runs select_ui_layout for a frame, and checks what it
 * leaves in BrindleContext: the editor switch, status text, grid step, undo history, saved file
 * and selected layout. Key tests go through press, which runs one frame with the keys down and one
 * with them up, then read the result through runtime() or the context. Tests of edit keys switch
 * the editor on first, because it starts off. The selection table and the identity test call
 * select_ui_layout directly, without opening an ImGui frame.
 */
#include "brindle/layouts/layout_runtime.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/layouts/ui_layouts_file.h"
#include "brindle/support/data_folder.h"
#include "brindle/video/video_state.h"
#include "support/test_support.h"

namespace {

// The single object sits at index 0, which is why the edit tests select {0}. Id and size are the
// parts that vary, and the selection and identity tests turn on them.
UiLayout runtime_layout(std::int32_t id, std::int32_t width, std::int32_t height)
{
    UiLayout layout;
    layout.id = id;
    layout.label = "menu";
    layout.width = width;
    layout.height = height;
    layout.objects = {UiLayoutObject{5, "Start", 0.1f, 0.1f, 0.2f, 0.1f}};
    return layout;
}

// The keys on a bare ImGui context of the test's own, with no display: the layer is
// not needed for them.
class LayoutRuntime : public brindle_test::DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(800.0f, 600.0f);
        // With no file name ImGui neither reads nor writes its ini file, so no window state
        // carries over between runs.
        io.IniFilename = nullptr;
        // NewFrame needs a built font atlas, and there is no renderer backend here to build one.
        io.Fonts->Build();
        context.ui_layouts = {runtime_layout(10000001, 1280, 720)};
    }
    void TearDown() override
    {
        ImGui::DestroyContext();
        DataFolderTest::TearDown();
    }

    // One frame of the runtime with the keys held down in it, then one with them up.
    void press(std::vector<ImGuiKey> keys, bool typing = false)
    {
        // The release frame matters: a key still held does not count as newly pressed, and the
        // grid step loops press the same key many times in a row.
        frame(keys, true, typing);
        frame(keys, false, typing);
    }
    void frame(const std::vector<ImGuiKey>& keys, bool down, bool typing)
    {
        // Events are queued and take effect in NewFrame, so they have to go in before it.
        for (ImGuiKey key : keys)
            ImGui::GetIO().AddKeyEvent(key, down);
        ImGui::NewFrame();
        // NewFrame recomputes WantTextInput, so the flag is set after it and before
        // select_ui_layout runs.
        ImGui::GetIO().WantTextInput = typing;
        // A zero time step leaves the status timer alone, so a test can still expect exactly 3.0
        // after the two frames of a press.
        select_ui_layout(context, 0.0f);
        ImGui::EndFrame();
    }
    void switch_on()
    {
        // Ctrl+L is a toggle, so this helper expects the editor to be off; called while it is on,
        // it would switch it off and fail the assertion. A failed ASSERT here returns from the
        // helper, not from the calling test.
        press({ImGuiMod_Ctrl, ImGuiKey_L});
        ASSERT_TRUE(layout_editor_enabled(context));
    }
    LayoutRuntimeState& runtime() { return context.layout_runtime(); }

    BrindleContext context;
};

TEST_F(LayoutRuntime, CtrlLSwitchesWithAStatus)
{
    press({ImGuiKey_L});
    EXPECT_FALSE(layout_editor_enabled(context));
    press({ImGuiMod_Ctrl, ImGuiKey_L});
    EXPECT_TRUE(layout_editor_enabled(context));
    EXPECT_EQ(runtime().status_text, "Layout editor activated");
    EXPECT_EQ(runtime().status_time, 3.0f);
    press({ImGuiMod_Ctrl, ImGuiKey_L});
    EXPECT_FALSE(layout_editor_enabled(context));
    EXPECT_EQ(runtime().status_text, "Layout editor deactivated");
    // Off, the status runs down and stops at 0.
    select_ui_layout(context, 2.5f);
    EXPECT_FLOAT_EQ(runtime().status_time, 0.5f);
    select_ui_layout(context, 2.5f);
    // 0.5 less 2.5 would be -2.0; the timer is held at 0 instead.
    EXPECT_EQ(runtime().status_time, 0.0f);
}

TEST_F(LayoutRuntime, WithoutAContextNoKeyIsRead)
{
    // Leaves ImGui with no current context, so select_ui_layout has to cope without any input
    // state to query.
    ImGui::DestroyContext();
    select_ui_layout(context, 0.0f);
    EXPECT_FALSE(layout_editor_enabled(context));
    // TearDown destroys the current context, so there must be one again by the end of the test.
    ImGui::CreateContext();
    ImGui::GetIO().Fonts->Build();
}

TEST_F(LayoutRuntime, GridStepKeysStopAtTheirEnds)
{
    switch_on();
    for (int i = 0; i < 20; ++i)
        press({ImGuiKey_Equal});
    // Equal makes the grid finer. Twenty presses are enough to get from the initial 0.2 to the
    // lower end.
    EXPECT_FLOAT_EQ(runtime().editor.grid_step, 0.01f);
    runtime().editor.grid_step = 0.45f;
    for (int i = 0; i < 6; ++i)
        press({ImGuiKey_Minus});
    // Minus makes the grid coarser; from 0.45 six presses reach the upper end and go no further.
    EXPECT_FLOAT_EQ(runtime().editor.grid_step, 0.5f);
    press({ImGuiKey_G});
    EXPECT_FALSE(runtime().editor.snap);
}

TEST_F(LayoutRuntime, AnEmptyUndoShowsNoStatus)
{
    switch_on();
    // Opening a layout puts its starting state on the undo stack as the single entry, so there is
    // nothing earlier to return to and the status from switching on stays.
    press({ImGuiMod_Ctrl, ImGuiKey_Z});
    EXPECT_EQ(runtime().status_text, "Layout editor activated");
    // An undo that acts says so.
    runtime().editor.selection = {0};
    press({ImGuiKey_RightArrow});
    // One arrow press moves the object by 0.01, from 0.1 to 0.11, although snapping is on with a
    // grid step of 0.2.
    EXPECT_FLOAT_EQ(context.ui_layouts[0].objects[0].x, 0.11f);
    EXPECT_TRUE(take_layout_changed(context));
    // Taking the change flag also clears it, so one edit is reported once.
    EXPECT_FALSE(take_layout_changed(context));
    press({ImGuiMod_Ctrl, ImGuiKey_Z});
    EXPECT_EQ(runtime().status_text, "Undo");
    EXPECT_FLOAT_EQ(context.ui_layouts[0].objects[0].x, 0.1f);
    press({ImGuiMod_Ctrl, ImGuiKey_Y});
    EXPECT_EQ(runtime().status_text, "Redo");
}

// Keys typed into a field of the editor window are text, not edits.
TEST_F(LayoutRuntime, TypingInAFieldLeavesTheEditKeysAlone)
{
    switch_on();
    runtime().editor.selection = {0};
    for (ImGuiKey key : {ImGuiKey_G, ImGuiKey_Minus, ImGuiKey_Equal, ImGuiKey_Delete, ImGuiKey_LeftArrow})
        press({key}, true);
    EXPECT_TRUE(runtime().editor.snap);
    EXPECT_FLOAT_EQ(runtime().editor.grid_step, 0.2f);
    // The next line indexes the list, so a wrongly deleted object has to end the test here.
    ASSERT_EQ(context.ui_layouts[0].objects.size(), 1u);
    EXPECT_FLOAT_EQ(context.ui_layouts[0].objects[0].x, 0.1f);
    // The same key with the typing flag off deletes the object, which shows that the selection was
    // still valid and that the flag alone held the keys back above.
    press({ImGuiKey_Delete});
    EXPECT_TRUE(context.ui_layouts[0].objects.empty());
}

TEST_F(LayoutRuntime, CtrlSSavesOrSaysItFailed)
{
    switch_on();
    runtime().editor.changed = true;
    press({ImGuiMod_Ctrl, ImGuiKey_S});
    EXPECT_EQ(runtime().status_text, "Layout saved");
    EXPECT_FALSE(runtime().editor.changed);
    // Reading the file back through the loader shows that the save wrote something loadable, not
    // just that the status says so.
    const UiLayoutsLoadResult saved = load_ui_layouts_file(file("ui_layouts/layouts.lisp").string());
    ASSERT_TRUE(saved.ok);
    ASSERT_EQ(saved.layouts.size(), 1u);
    EXPECT_EQ(saved.layouts[0].objects[0].label, "Start");

    // An unfinished list that does not parse. Saving over it must fail, leave its text untouched
    // and keep the changed flag set, so the edits still count as unsaved.
    qt_test::write_file(file("ui_layouts/layouts.lisp"), "(ui_layouts (layout");
    runtime().editor.changed = true;
    press({ImGuiMod_Ctrl, ImGuiKey_S});
    EXPECT_EQ(runtime().status_text, "Failed to save layout");
    EXPECT_TRUE(runtime().editor.changed);
    EXPECT_EQ(qt_test::read_file(file("ui_layouts/layouts.lisp")), "(ui_layouts (layout");
}

TEST_F(LayoutRuntime, SelectionFollowsTheActiveVariantOrTheRenderSize)
{
    // The selected_before and want fields are indices into layouts, while active_id is a layout's
    // id. The active_ values go unused when active_known is false.
    struct Case {
        const char* name;
        std::vector<UiLayout> layouts;
        bool active_known;
        std::int32_t active_id, active_width, active_height;
        std::int32_t render_width, render_height;
        std::int32_t selected_before, want;
    };
    const std::int32_t far = 100000;
    // In the first case the render size matches index 0 exactly, yet the active id 2 wins and
    // gives index 1. In the second no layout has id 3, so size decides: 1900 x 1000 is 20 and 80
    // off index 1 but 620 and 280 off index 0. In the tie both widths are 10 off 1280, and index 0
    // wins although index 1 was selected.
    const Case cases[] = {
        {"followed",
         {runtime_layout(1, 1280, 720), runtime_layout(2, 1920, 1080)},
         true,
         2,
         1920,
         1080,
         1280,
         720,
         0,
         1},
        {"not found: nearest size",
         {runtime_layout(1, 1280, 720), runtime_layout(2, 1920, 1080)},
         true,
         3,
         1920,
         1080,
         1900,
         1000,
         0,
         1},
        {"a tie keeps the earlier",
         {runtime_layout(1, 1270, 720), runtime_layout(2, 1290, 720)},
         false,
         -1,
         0,
         0,
         1280,
         720,
         1,
         0},
        {"a zero render size keeps the choice",
         {runtime_layout(1, 1280, 720), runtime_layout(2, 1920, 1080)},
         false,
         -1,
         0,
         0,
         0,
         0,
         1,
         1},
        {"below the list reads as the first",
         {runtime_layout(1, 1280, 720), runtime_layout(2, 1920, 1080), runtime_layout(3, 800, 600)},
         false,
         -1,
         0,
         0,
         0,
         0,
         -3,
         0},
        {"past the list reads as the last",
         {runtime_layout(1, 1280, 720), runtime_layout(2, 1920, 1080), runtime_layout(3, 800, 600)},
         false,
         -1,
         0,
         0,
         0,
         0,
         7,
         2},
        // 65,536 pixels off squares to 2^32, which 32 bits would wrap to 0 and pick.
        {"a distance past 32 bits",
         {runtime_layout(1, 16 + 65536, 16), runtime_layout(2, 1016, 16)},
         false,
         -1,
         0,
         0,
         16,
         16,
         0,
         1},
        // Nothing scores below the starting best: the choice stays.
        {"every distance past the start",
         {runtime_layout(1, far, 16), runtime_layout(2, far, 16)},
         false,
         -1,
         0,
         0,
         16,
         16,
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new context for each case keeps the selection and the noted active layout of one case
        // out of the next.
        BrindleContext fresh;
        fresh.ui_layouts = c.layouts;
        fresh.video_state = std::make_unique<VideoState>();
        fresh.video_state->target_width = c.render_width;
        fresh.video_state->target_height = c.render_height;
        fresh.layout_editor.selected_layout = c.selected_before;
        if (c.active_known)
            fresh.layout_editor.note_active_layout(c.active_id, c.active_width, c.active_height);
        select_ui_layout(fresh, 0.0f);
        EXPECT_EQ(fresh.layout_editor.selected_layout, c.want);
        // The pointer must be to the element in the context's own list, so a copy of the right
        // layout would not pass.
        EXPECT_EQ(current_ui_layout(fresh), &fresh.ui_layouts[static_cast<std::size_t>(c.want)]);
    }
}

TEST_F(LayoutRuntime, AChangedIdentityOpensTheLayoutAfresh)
{
    select_ui_layout(context, 0.0f);
    EXPECT_TRUE(runtime().current_known);
    EXPECT_EQ(runtime().current_id, 10000001);
    EXPECT_EQ(runtime().editor.undo_stack.size(), 1u);
    runtime().editor.selection = {0};
    runtime().editor.undo_stack.push_back(context.ui_layouts[0]);
    runtime().label_edit_object = 0;
    runtime().label_edit[0] = 'x';
    select_ui_layout(context, 0.0f);
    // With id and size unchanged the layout is not reopened, so the extra undo entry survives.
    EXPECT_EQ(runtime().editor.undo_stack.size(), 2u);
    // The id stays the same; a new width is enough to make it a different layout, which drops the
    // undo history, the selection and the label being edited.
    context.ui_layouts[0].width = 1920;
    select_ui_layout(context, 0.0f);
    EXPECT_EQ(runtime().current_width, 1920);
    EXPECT_EQ(runtime().editor.undo_stack.size(), 1u);
    EXPECT_TRUE(runtime().editor.selection.empty());
    EXPECT_EQ(runtime().label_edit_object, -1);
    EXPECT_EQ(runtime().label_edit[0], '\0');
    // The reset forgets the opened layout; an empty list forgets it too.
    layout_editor_reset(context);
    EXPECT_FALSE(runtime().current_known);
    EXPECT_TRUE(runtime().editor.undo_stack.empty());
    context.ui_layouts.clear();
    select_ui_layout(context, 0.0f);
    EXPECT_FALSE(runtime().current_known);
    EXPECT_EQ(runtime().current_id, -1);
}

} // namespace
