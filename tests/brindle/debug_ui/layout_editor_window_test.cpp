// The layout editor window on a bare ImGui context without display, run by the layout
// runtime's frame as a host runs it: buttons pressed and fields opened by activation,
// characters typed and Enter, the window's text read from ImGui's log.

#include "brindle/debug_ui/layout_editor_window.h"

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/layouts/layout_runtime.h"
#include "brindle/support/data_folder.h"
#include "brindle/support/imgui_drive.h"

namespace {

using brindle_test::imgui_activate;
using brindle_test::imgui_id;

constexpr const char* kEditorWindow = "Layout Editor";
constexpr float kEditorFrame = 1.0f / 60.0f;

UiLayout editor_layout(std::int32_t id, const std::string& label, std::int32_t width, std::int32_t height,
                       UiFormFactor form_factor, std::vector<UiLayoutObject> objects)
{
    return UiLayout{id, label, width, height, form_factor, std::move(objects)};
}

// Public: the table's cases drive it from outside.
class LayoutEditorWindow : public brindle_test::DataFolderTest {
public:
    // The editor is switched on here because a disabled one draws no window at all, and the items
    // could not be found.
    void SetUp() override
    {
        DataFolderTest::SetUp();
        imgui.emplace();
        context.layout_editor.editor_enabled = true;
    }
    void TearDown() override
    {
        imgui.reset();
        DataFolderTest::TearDown();
    }

    // One frame of the runtime; the window's text when asked.
    std::string frame(float dt = kEditorFrame)
    {
        ImGui::GetIO().DeltaTime = dt;
        ImGui::NewFrame();
        // The runtime's frame is what draws the editor window, so its text can be logged around
        // this call; it may also change the selection and the edited layout.
        const std::string text = brindle_test::imgui_logged([&] { select_ui_layout(context, dt); }, 4);
        ImGui::EndFrame();
        return text;
    }
    ImGuiID item(const char* label) const
    {
        return imgui_id(brindle_test::imgui_window_id(kEditorWindow), label);
    }
    // The fields of the single selected object sit under an "object" scope, which keeps its Width
    // and Height apart from the layout's fields of the same name.
    ImGuiID object_item(const char* label) const { return imgui_id(item("object"), label); }
    // An item of one of the window's list boxes, which are child windows.
    ImGuiID list_item(const char* list, int index, const std::string& text) const
    {
        char name[256];
        // ImGui names a child window after its parent and the child's id in eight hex digits. The
        // list must already have been drawn, or the lookup finds nothing.
        std::snprintf(name, sizeof(name), "%s/%08X", kEditorWindow, item(list));
        const ImGuiID child = brindle_test::imgui_window_id(name);
        EXPECT_NE(child, 0u) << name;
        return imgui_id(imgui_id(child, index), text.c_str());
    }
    // Activation takes effect when the item is next submitted, so the frame is part of the press;
    // state read after it is already updated.
    void press(ImGuiID id)
    {
        imgui_activate(id);
        frame();
    }
    void pick_object(int index)
    {
        const UiLayoutObject& o = object(static_cast<std::size_t>(index));
        // The text is part of the entry's id, so it is built just as the list writes it: "#7"
        // without a label, "Start (#7)" with one.
        const std::string text =
            o.label.empty() ? "#" + std::to_string(o.id) : o.label + " (#" + std::to_string(o.id) + ")";
        press(list_item("Layout objects", index, text));
    }
    // Opens the field, types the text a character a frame, and leaves it with Enter.
    void type_into(ImGuiID id, const std::string& text)
    {
        press(id);
        for (const char c : text) {
            brindle_test::imgui_type(std::string(1, c));
            frame();
        }
        // Enter commits the field in this frame; the release gets its own, so that the next call's
        // Enter is a fresh press.
        ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
        frame();
        ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
        frame();
    }
    // Ctrl goes down ahead of the key and both are let go before the next call, so that two calls
    // in a row count as two presses.
    void ctrl_key(ImGuiKey key)
    {
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
        ImGui::GetIO().AddKeyEvent(key, true);
        frame();
        ImGui::GetIO().AddKeyEvent(key, false);
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
        frame();
    }
    LayoutRuntimeState& runtime() { return context.layout_editor; }
    // Looks into the first layout whichever is selected, with no bounds check. Fetch the reference
    // anew after a step that adds objects or undoes an edit, since the vector may have been moved
    // or replaced.
    UiLayoutObject& object(std::size_t i) { return context.ui_layouts[0].objects[i]; }

    std::optional<brindle_test::HeadlessImgui> imgui;
    BrindleContext context;
};

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

bool eight_digits(std::int32_t id)
{
    return id >= 10000000 && id <= 99999999;
}

// The cases address these by index. The first two share id 7, so an id does not name one object,
// and the first has no label and reaches from 0.9 to 1.1, past the right edge.
const std::vector<UiLayoutObject> kEditorObjects = {
    {7, "", 0.9f, 0.1f, 0.2f, 0.1f},
    {7, "Start", 0.2f, 0.3f, 0.1f, 0.1f},
    {5150, "object_5150", 0.5f, 0.5f, 0.2f, 0.2f},
};

struct EditorCase {
    const char* name;
    std::function<void(LayoutEditorWindow&)> run;
};

// Runs the cases of one test in turn. As gtest calls SetUp only once for them, run_case rebuilds
// what a case could leave behind: the ImGui context, the layouts and the runtime state.
class LayoutEditorWindowCases : public LayoutEditorWindow {
protected:
    void run_case(const EditorCase& c)
    {
        SCOPED_TRACE(c.name);
        imgui.reset();
        imgui.emplace();
        context.ui_layouts = {editor_layout(12, "Menu", 1280, 720, UiFormFactor::Phone, kEditorObjects),
                              editor_layout(40000000, "Pause", 640, 480, UiFormFactor::Desktop, {})};
        runtime() = LayoutRuntimeState{};
        // These come after the state is replaced, which would overwrite them. With following off,
        // the selection moves only when a case moves it.
        runtime().editor_enabled = true;
        runtime().follow_active_layout = false;
        // An auto-sized window measures itself in its first frame and shows in the next.
        frame();
        frame();
        c.run(*this);
    }
};

TEST_F(LayoutEditorWindowCases, EdgeCases)
{
    const EditorCase cases[] = {
        {"title and close box",
         [](LayoutEditorWindow& w) {
             EXPECT_TRUE(brindle_test::imgui_window_shown(kEditorWindow));
             w.press(imgui_id(brindle_test::imgui_window_id(kEditorWindow), "#CLOSE"));
             EXPECT_FALSE(layout_editor_enabled(w.context));
             // The window was already begun in the frame that took the press; the next one leaves
             // it out.
             w.frame();
             EXPECT_FALSE(brindle_test::imgui_window_shown(kEditorWindow));
         }},
        {"header lines and item texts",
         [](LayoutEditorWindow& w) {
             const std::string text = w.frame();
             EXPECT_TRUE(has(text, "Ctrl+L toggle | Ctrl+S save | G snap")) << text;
             EXPECT_TRUE(has(text, "Grid 0.200 (snap ON)")) << text;
             EXPECT_TRUE(has(text, "Menu (ID 12) 1280x720 [Phone]")) << text;
             EXPECT_TRUE(has(text, "Pause (ID 40000000) 640x480 [Desktop]")) << text;
             EXPECT_TRUE(has(text, "Objects: 3")) << text;
             EXPECT_TRUE(has(text, "Layout: 1280x720")) << text;
             // The line break tells the entry without a label from "Start (#7)".
             EXPECT_TRUE(has(text, "#7\n")) << text;
             EXPECT_TRUE(has(text, "Start (#7)")) << text;
             EXPECT_TRUE(has(text, "object_5150 (#5150)")) << text;
             EXPECT_FALSE(has(text, "Render target")) << text;
             w.runtime().editor.snap = false;
             EXPECT_TRUE(has(w.frame(), "Grid 0.200 (snap OFF)"));
         }},
        {"no layouts",
         [](LayoutEditorWindow& w) {
             w.context.ui_layouts.clear();
             // Set beforehand to show that an empty list cuts the window short: neither the status
             // nor the follow box is drawn.
             set_layout_status(w.context, "Layout saved");
             const std::string text = w.frame();
             EXPECT_TRUE(has(text, "No layouts loaded.")) << text;
             EXPECT_FALSE(has(text, "Layout saved")) << text;
             EXPECT_FALSE(has(text, "Follow active layout")) << text;
         }},
        {"a hand pick clears follow",
         [](LayoutEditorWindow& w) {
             w.runtime().follow_active_layout = true;
             w.frame();
             w.press(w.list_item("Layouts", 1, "Pause (ID 40000000) 640x480 [Desktop]"));
             EXPECT_EQ(w.runtime().selected_layout, 1);
             EXPECT_FALSE(w.runtime().follow_active_layout);
         }},
        {"width 0 gives 1",
         [](LayoutEditorWindow& w) {
             // A size below 1 is raised to 1, so neither 0 nor -5 is left in the layout.
             w.type_into(w.item("Width"), "0");
             EXPECT_EQ(w.context.ui_layouts[0].width, 1);
             w.type_into(w.item("Height"), "-5");
             EXPECT_EQ(w.context.ui_layouts[0].height, 1);
             EXPECT_TRUE(w.runtime().layout_changed);
         }},
        {"duplicate",
         [](LayoutEditorWindow& w) {
             w.runtime().follow_active_layout = true;
             // A selection is made so that the duplicate can be seen to drop it, while following,
             // switched on above, is kept.
             layout_select_only(w.context, 1);
             w.press(w.item("Duplicate layout"));
             ASSERT_EQ(w.context.ui_layouts.size(), 3u);
             const UiLayout& copy = w.context.ui_layouts[2];
             EXPECT_EQ(copy.label, "Menu_copy");
             EXPECT_TRUE(eight_digits(copy.id)) << copy.id;
             EXPECT_EQ(copy.width, 1280);
             EXPECT_EQ(copy.height, 720);
             EXPECT_EQ(copy.form_factor, UiFormFactor::Phone);
             ASSERT_EQ(copy.objects.size(), 3u);
             EXPECT_EQ(copy.objects[2].label, "object_5150");
             EXPECT_EQ(w.runtime().selected_layout, 2);
             EXPECT_EQ(layout_selection_count(w.context), 0);
             EXPECT_EQ(layout_primary_object(w.context), -1);
             EXPECT_EQ(w.runtime().status_text, "Layout duplicated");
             EXPECT_TRUE(w.runtime().follow_active_layout);
         }},
        {"new layout without video",
         [](LayoutEditorWindow& w) {
             w.press(w.item("New layout"));
             ASSERT_EQ(w.context.ui_layouts.size(), 3u);
             const UiLayout& made = w.context.ui_layouts[2];
             EXPECT_TRUE(eight_digits(made.id)) << made.id;
             EXPECT_EQ(made.label, "Layout_" + std::to_string(made.id));
             EXPECT_EQ(made.width, 1920);
             EXPECT_EQ(made.height, 1080);
             EXPECT_EQ(made.form_factor, UiFormFactor::Desktop);
             EXPECT_TRUE(made.objects.empty());
             EXPECT_EQ(w.runtime().selected_layout, 2);
             EXPECT_EQ(w.runtime().status_text, "Layout created");
             EXPECT_FALSE(w.runtime().follow_active_layout);
         }},
        {"add object",
         [](LayoutEditorWindow& w) {
             // The history already holds the state the layout was opened with, so growth is
             // compared, not a fixed count.
             const std::size_t snapshots = w.runtime().editor.undo_stack.size();
             w.press(w.item("Add object"));
             ASSERT_EQ(w.context.ui_layouts[0].objects.size(), 4u);
             const UiLayoutObject& added = w.context.ui_layouts[0].objects[3];
             EXPECT_EQ(added.label, "object_" + std::to_string(added.id));
             EXPECT_GE(added.id, 1);
             // 0.4 + 0.2 / 2 = 0.5: the new object is centred across the layout, with its middle
             // at 0.45 down it.
             EXPECT_EQ(added.x, 0.4f);
             EXPECT_EQ(added.y, 0.4f);
             EXPECT_EQ(added.w, 0.2f);
             EXPECT_EQ(added.h, 0.1f);
             EXPECT_EQ(layout_selection(w.context), std::vector<std::int32_t>{3});
             EXPECT_EQ(w.runtime().editor.undo_stack.size(), snapshots + 1);
             EXPECT_TRUE(w.runtime().layout_changed);
         }},
        {"object section and any id",
         [](LayoutEditorWindow& w) {
             w.pick_object(1);
             EXPECT_EQ(layout_selection(w.context), std::vector<std::int32_t>{1});
             const std::string text = w.frame();
             EXPECT_TRUE(has(text, "Selected object")) << text;
             EXPECT_TRUE(has(text, "Pos: x 0.200 y 0.300")) << text;
             EXPECT_TRUE(has(text, "Size: w 0.100 h 0.100")) << text;
             EXPECT_STREQ(w.runtime().label_edit, "Start");
             // Object 2 already has id 5150, and the edit is taken all the same: ids need not be
             // unique within a layout.
             w.type_into(w.object_item("Object ID"), "5150");
             EXPECT_EQ(w.object(1).id, 5150);
             w.type_into(w.object_item("Label"), "Go");
             EXPECT_EQ(w.object(1).label, "Go");
         }},
        {"width 0.5 from x 0.9, then 0.001",
         [](LayoutEditorWindow& w) {
             w.pick_object(0);
             // The width is kept and x gives way: 0.9 + 0.5 would pass the edge, so x becomes 1 -
             // 0.5 = 0.5. Below 0.01 the width is raised to 0.01.
             w.type_into(w.object_item("Width"), "0.5");
             EXPECT_FLOAT_EQ(w.object(0).w, 0.5f);
             EXPECT_FLOAT_EQ(w.object(0).x, 0.5f);
             w.type_into(w.object_item("Width"), "0.001");
             EXPECT_FLOAT_EQ(w.object(0).w, 0.01f);
         }},
        {"X -0.3 gives 0, Y pulled back",
         [](LayoutEditorWindow& w) {
             w.pick_object(2);
             w.type_into(w.object_item("X"), "-0.3");
             EXPECT_EQ(w.object(2).x, 0.0f);
             // A position yields to the size: with height 0.2, y can be at most 0.8. A height of 7
             // is cut to 1, which leaves y only 0.
             w.type_into(w.object_item("Y"), "0.95");
             EXPECT_FLOAT_EQ(w.object(2).y, 0.8f);
             w.type_into(w.object_item("Height"), "7");
             EXPECT_FLOAT_EQ(w.object(2).h, 1.0f);
             EXPECT_EQ(w.object(2).y, 0.0f);
         }},
        {"two selected, then Solo",
         [](LayoutEditorWindow& w) {
             layout_select_only(w.context, 0);
             layout_select_add(w.context, 2);
             const std::string text = w.frame();
             EXPECT_TRUE(has(text, "Selected objects")) << text;
             EXPECT_TRUE(has(text, "2 objects selected.")) << text;
             EXPECT_TRUE(has(text, "<unnamed>")) << text;
             EXPECT_TRUE(has(text, "#5150")) << text;
             EXPECT_TRUE(has(text, "x0.900 y0.100")) << text;
             EXPECT_TRUE(has(text, "w0.200 h0.200")) << text;
             EXPECT_FALSE(has(text, "Selected object\n")) << text;
             // The number after ## is the object's index, not its id, which two objects may share.
             w.press(imgui_id(w.item("multi_objects"), "Solo##2"));
             EXPECT_EQ(layout_selection(w.context), std::vector<std::int32_t>{2});
         }},
        {"a second pick empties the label field",
         [](LayoutEditorWindow& w) {
             w.pick_object(1);
             EXPECT_EQ(w.runtime().label_edit_object, 1);
             layout_select_add(w.context, 2);
             const std::string text = w.frame();
             EXPECT_FALSE(has(text, "Selected object\n")) << text;
             // The label field edits one object, so with two selected it must belong to none; -1
             // says so.
             EXPECT_EQ(w.runtime().label_edit_object, -1);
             EXPECT_STREQ(w.runtime().label_edit, "");
         }},
        {"a long label is cut at a whole character",
         [](LayoutEditorWindow& w) {
             // 126 bytes, then a two-byte character across the 127-byte limit.
             w.object(1).label = std::string(126, 'a') + "\xC3\xA9" + "b";
             w.pick_object(1);
             // 126 + 2 bytes would pass 127, so the character goes whole, and the "b" after it
             // does not move up.
             EXPECT_EQ(std::string(w.runtime().label_edit), std::string(126, 'a'));
         }},
        {"the status runs down in 3 s",
         [](LayoutEditorWindow& w) {
             set_layout_status(w.context, "Layout saved");
             // Six frames of 0.5 s use up the 3 s exactly, as 0.5 has no rounding error in binary.
             // The sixth still shows the text and leaves 0; the seventh shows none.
             for (int i = 0; i < 6; ++i)
                 EXPECT_TRUE(has(w.frame(0.5f), "Layout saved")) << i;
             EXPECT_EQ(w.runtime().status_time, 0.0f);
             EXPECT_FALSE(has(w.frame(0.5f), "Layout saved"));
         }},
    };
    for (const EditorCase& c : cases)
        run_case(c);
}

TEST(LayoutLabelFit, CutsBeforeASequence)
{
    struct Case {
        const char* label;
        std::size_t limit;
        std::size_t want;
    };
    // The limit counts bytes, and a sequence that does not fit is dropped whole: the two-byte
    // character after "ab" needs 4, so a limit of 3 keeps 2. A four-byte one at the start leaves
    // 0.
    const Case cases[] = {
        {"abc", 3, 3},           {"abcd", 3, 3},          {"ab\xC3\xA9", 3, 2},        {"ab\xC3\xA9", 4, 4},
        {"a\xE2\x82\xAC", 3, 1}, {"a\xE2\x82\xAC", 2, 1}, {"\xF0\x9F\x98\x80z", 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout_label_fit(c.label, std::char_traits<char>::length(c.label), c.limit), c.want)
            << c.label;
}

// Edits made only in the float fields reach the undo history when each is committed.
TEST_F(LayoutEditorWindow, FloatEditsAreUndone)
{
    context.ui_layouts = {
        editor_layout(12, "Menu", 1280, 720, UiFormFactor::Desktop, {{1, "Start", 0.1f, 0.1f, 0.2f, 0.2f}})};
    runtime().follow_active_layout = false;
    // This frame opens the layout, and its state then is the first snapshot, the one the undo
    // steps lead back to.
    frame();
    layout_select_only(context, 0);
    frame();
    type_into(object_item("X"), "0.3");
    type_into(object_item("Y"), "0.4");
    EXPECT_FLOAT_EQ(object(0).x, 0.3f);
    EXPECT_FLOAT_EQ(object(0).y, 0.4f);
    // Each commit is one step, however many characters were typed: the first undo takes back only
    // y, the second x.
    ctrl_key(ImGuiKey_Z);
    EXPECT_EQ(runtime().status_text, "Undo");
    EXPECT_FLOAT_EQ(object(0).x, 0.3f);
    EXPECT_FLOAT_EQ(object(0).y, 0.1f);
    ctrl_key(ImGuiKey_Z);
    EXPECT_FLOAT_EQ(object(0).x, 0.1f);
    ctrl_key(ImGuiKey_Y);
    ctrl_key(ImGuiKey_Y);
    EXPECT_EQ(runtime().status_text, "Redo");
    EXPECT_FLOAT_EQ(object(0).x, 0.3f);
    EXPECT_FLOAT_EQ(object(0).y, 0.4f);
}

// Typing a width into the followed layout gives it a new identity; the next frame must
// not make the other variant of that identity current under the field still typed in.
TEST_F(LayoutEditorWindow, TypingAWidthKeepsToTheFollowedLayout)
{
    context.ui_layouts = {editor_layout(5, "Menu", 1280, 720, UiFormFactor::Desktop, {}),
                          editor_layout(5, "Menu", 1280, 720, UiFormFactor::Tablet, {})};
    // The two layouts differ only in form factor, so the noted id and size fit both, and the first
    // is chosen.
    runtime().note_active_layout(5, 1280, 720);
    frame();
    ASSERT_EQ(runtime().selected_layout, 0);
    type_into(item("Width"), "1920");
    EXPECT_EQ(context.ui_layouts[0].width, 1920);
    EXPECT_EQ(context.ui_layouts[1].width, 1280);
    EXPECT_EQ(runtime().selected_layout, 0);
    // The edit has to end following: 1280 x 720 is still the noted size, and after the edit only
    // the second layout has it.
    EXPECT_FALSE(runtime().follow_active_layout);
    // The resolution edit opened the layout afresh: its history starts over.
    EXPECT_EQ(runtime().editor.undo_stack.size(), 1u);
}

} // namespace
