#include "brindle/layouts/layout_runtime.h"

#include <imgui.h>

#include <algorithm>
#include <limits>

#include "brindle/core/brindle_context.h"
#include "brindle/layouts/framework_layouts.h"

namespace {

constexpr float kRuntimeGridStepMin = 0.01f;
constexpr float kRuntimeGridStepMax = 0.5f;
constexpr float kRuntimeGridStepDelta = 0.01f;
constexpr float kRuntimeNudge = 0.01f;
constexpr float kRuntimeNudgeShift = 0.05f;
constexpr std::int64_t kRuntimeNoDistance = std::numeric_limits<std::int32_t>::max();

std::int32_t runtime_new_object_id(const UiLayout&, void*)
{
    return new_object_id();
}

// The record nearest the render size; the earlier wins a tie. Squares in 64 bits: a
// size 46,341 pixels off would overflow 32.
void runtime_follow_render_size(BrindleContext& context)
{
    const std::uint64_t size = context.render_size();
    const std::int64_t rw = static_cast<std::uint32_t>(size & 0xFFFFFFFFu);
    const std::int64_t rh = static_cast<std::uint32_t>(size >> 32);
    if (context.video() == nullptr || context.ui_layouts.empty() || rw <= 0 || rh <= 0)
        return;
    std::int64_t best = kRuntimeNoDistance;
    for (std::size_t i = 0; i < context.ui_layouts.size(); ++i) {
        const std::int64_t dw = context.ui_layouts[i].width - rw;
        const std::int64_t dh = context.ui_layouts[i].height - rh;
        const std::int64_t distance = dw * dw + dh * dh;
        if (distance < best) {
            best = distance;
            context.layout_editor.selected_layout = static_cast<std::int32_t>(i);
        }
    }
}

void runtime_follow(BrindleContext& context)
{
    LayoutRuntimeState& runtime = context.layout_editor;
    if (runtime.active_known) {
        for (std::size_t i = 0; i < context.ui_layouts.size(); ++i) {
            const UiLayout& layout = context.ui_layouts[i];
            if (layout.id == runtime.active_id && layout.width == runtime.active_width &&
                layout.height == runtime.active_height) {
                runtime.selected_layout = static_cast<std::int32_t>(i);
                return;
            }
        }
    }
    runtime_follow_render_size(context);
}

void runtime_open_current(BrindleContext& context)
{
    LayoutRuntimeState& runtime = context.layout_editor;
    UiLayout* layout = current_ui_layout(context);
    if (layout == nullptr) {
        runtime.current_known = false;
        runtime.current_id = -1;
        runtime.current_width = 0;
        runtime.current_height = 0;
        return;
    }
    if (runtime.current_known && layout->id == runtime.current_id && layout->width == runtime.current_width &&
        layout->height == runtime.current_height)
        return;
    layout_editor_load(context, *layout);
    layout_clear_selection(context);
    runtime.current_known = true;
    runtime.current_id = layout->id;
    runtime.current_width = layout->width;
    runtime.current_height = layout->height;
    runtime.label_edit_object = -1;
    runtime.label_edit[0] = '\0';
}

} // namespace

void select_ui_layout(BrindleContext& context, float dt)
{
    LayoutRuntimeState& runtime = context.layout_editor;
    if (runtime.follow_active_layout)
        runtime_follow(context);
    runtime_open_current(context);
    layout_editor_input(context);
    // While the editor is on, its window shows the status and runs it down.
    if (runtime.editor_enabled && context.hooks.layout_editor_window != nullptr)
        context.hooks.layout_editor_window(context, dt);
    else if (!runtime.editor_enabled)
        runtime.status_time = std::max(runtime.status_time - dt, 0.0f);
}

void layout_editor_input(BrindleContext& context)
{
    if (ImGui::GetCurrentContext() == nullptr)
        return;
    LayoutRuntimeState& runtime = context.layout_editor;
    const ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsKeyPressed(ImGuiKey_L, true) && io.KeyCtrl) {
        runtime.editor_enabled = !runtime.editor_enabled;
        set_layout_status(context,
                          runtime.editor_enabled ? "Layout editor activated" : "Layout editor deactivated");
    }
    if (!runtime.editor_enabled)
        return;
    if (has_ui_layouts(context) && ImGui::IsKeyPressed(ImGuiKey_S, true) && io.KeyCtrl) {
        if (const UiLayout* layout = current_ui_layout(context)) {
            if (save_ui_layout(*layout)) {
                layout_editor_reset_flags(runtime.editor);
                set_layout_status(context, "Layout saved");
            } else {
                set_layout_status(context, "Failed to save layout");
            }
        }
    }
    // While a field of the editor window is typed in, its keys are text, not edits.
    const bool typing = io.WantTextInput;
    if (!typing) {
        if (ImGui::IsKeyPressed(ImGuiKey_G, true))
            runtime.editor.snap = !runtime.editor.snap;
        float& step = runtime.editor.grid_step;
        if (ImGui::IsKeyPressed(ImGuiKey_Equal, true))
            step = step - kRuntimeGridStepDelta > kRuntimeGridStepMin ? step - kRuntimeGridStepDelta
                                                                      : kRuntimeGridStepMin;
        if (ImGui::IsKeyPressed(ImGuiKey_Minus, true))
            step = std::min(step + kRuntimeGridStepDelta, kRuntimeGridStepMax);
    }
    UiLayout* layout = current_ui_layout(context);
    if (layout == nullptr)
        return;
    const InputSnapshot& snapshot = context.input_devices.snapshot;
    LayoutEditorInput input;
    input.pointer_x = static_cast<float>(snapshot.mouse_x);
    input.pointer_y = static_cast<float>(snapshot.mouse_y);
    input.pointer_down = (snapshot.mouse_buttons & 1u) != 0 && !io.WantCaptureMouse;
    input.ctrl = io.KeyCtrl;
    input.shift = io.KeyShift;
    if (!typing) {
        if (io.KeyCtrl) {
            input.undo = ImGui::IsKeyPressed(ImGuiKey_Z, false);
            input.redo = ImGui::IsKeyPressed(ImGuiKey_Y, false);
            input.copy = ImGui::IsKeyPressed(ImGuiKey_C, false);
            input.paste = ImGui::IsKeyPressed(ImGuiKey_V, false);
        }
        input.delete_selection = ImGui::IsKeyPressed(ImGuiKey_Delete, false);
        const float nudge = io.KeyShift ? kRuntimeNudgeShift : kRuntimeNudge;
        if (ImGui::IsKeyPressed(ImGuiKey_LeftArrow, false))
            input.nudge_x -= nudge;
        if (ImGui::IsKeyPressed(ImGuiKey_RightArrow, false))
            input.nudge_x += nudge;
        if (ImGui::IsKeyPressed(ImGuiKey_UpArrow, false))
            input.nudge_y -= nudge;
        if (ImGui::IsKeyPressed(ImGuiKey_DownArrow, false))
            input.nudge_y += nudge;
    }
    input.id_function = runtime_new_object_id;
    const UiLayoutRect& view = runtime.view_rect;
    const LayoutEditorResult result =
        layout_editor_update(runtime.editor, *layout, input, view.x, view.y, view.w, view.h);
    if (result.layout_changed) {
        runtime.layout_changed = true;
        runtime.label_edit_object = -1;
        if (input.undo)
            set_layout_status(context, "Undo");
        else if (input.redo)
            set_layout_status(context, "Redo");
    }
}

void layout_editor_reset(BrindleContext& context)
{
    LayoutRuntimeState& runtime = context.layout_editor;
    runtime.editor_enabled = false;
    runtime.status_text.clear();
    runtime.status_time = 0.0f;
    layout_editor_clear_history(context);
    runtime.current_known = false;
}

bool layout_editor_enabled(const BrindleContext& context)
{
    return context.layout_editor.editor_enabled;
}

bool has_ui_layouts(const BrindleContext& context)
{
    return !context.ui_layouts.empty();
}

UiLayout* current_ui_layout(BrindleContext& context)
{
    if (context.ui_layouts.empty())
        return nullptr;
    std::int32_t& selected = context.layout_editor.selected_layout;
    selected = std::clamp(selected, 0, static_cast<std::int32_t>(context.ui_layouts.size() - 1));
    return &context.ui_layouts[static_cast<std::size_t>(selected)];
}

void set_layout_status(BrindleContext& context, const std::string& text)
{
    context.layout_editor.status_text = text;
    context.layout_editor.status_time = kLayoutStatusSeconds;
}

bool take_layout_changed(BrindleContext& context)
{
    return std::exchange(context.layout_editor.layout_changed, false);
}

void set_layout_view_rect(BrindleContext& context, float x, float y, float w, float h)
{
    context.layout_editor.view_rect = UiLayoutRect{x, y, w, h};
}

UiLayoutRect layout_view_rect(const BrindleContext& context)
{
    return context.layout_editor.view_rect;
}

void layout_editor_load(BrindleContext& context, const UiLayout& layout)
{
    layout_editor_clear_history(context);
    layout_editor_push_snapshot(context.layout_editor.editor, layout);
}

void layout_editor_snapshot(BrindleContext& context, const UiLayout& layout)
{
    layout_editor_push_snapshot(context.layout_editor.editor, layout);
}

bool layout_undo(BrindleContext& context, UiLayout& layout)
{
    return layout_editor_undo(context.layout_editor.editor, layout);
}

bool layout_redo(BrindleContext& context, UiLayout& layout)
{
    return layout_editor_redo(context.layout_editor.editor, layout);
}

void layout_editor_clear_history(BrindleContext& context)
{
    context.layout_editor.editor.undo_stack.clear();
    context.layout_editor.editor.redo_stack.clear();
}

bool layout_dragging(const BrindleContext& context)
{
    return context.layout_editor.editor.dragging;
}

std::int32_t layout_drag_object(const BrindleContext& context)
{
    const LayoutEditorState& editor = context.layout_editor.editor;
    return editor.dragging && editor.primary >= 0 ? editor.primary : -1;
}

std::int32_t layout_drag_handle(const BrindleContext& context)
{
    const auto kind = static_cast<std::int32_t>(context.layout_editor.editor.drag_kind);
    return kind >= static_cast<std::int32_t>(LayoutHit::Left) &&
                   kind <= static_cast<std::int32_t>(LayoutHit::BottomRight)
               ? kind - 1
               : 0;
}

const std::vector<std::int32_t>& layout_selection(const BrindleContext& context)
{
    return context.layout_editor.editor.selection;
}

std::int32_t layout_selection_count(const BrindleContext& context)
{
    return static_cast<std::int32_t>(context.layout_editor.editor.selection.size());
}

bool layout_is_selected(const BrindleContext& context, std::int32_t index)
{
    return layout_editor_is_selected(context.layout_editor.editor, index);
}

std::int32_t layout_primary_object(const BrindleContext& context)
{
    return context.layout_editor.editor.primary;
}

void layout_select_only(BrindleContext& context, std::int32_t index)
{
    layout_editor_select_only(context.layout_editor.editor, index);
}

void layout_select_add(BrindleContext& context, std::int32_t index)
{
    layout_editor_select_add(context.layout_editor.editor, index);
}

void layout_deselect(BrindleContext& context, std::int32_t index)
{
    layout_editor_deselect(context.layout_editor.editor, index);
}

void layout_clear_selection(BrindleContext& context)
{
    layout_editor_clear_selection(context.layout_editor.editor);
}

bool layout_selection_bounds(const BrindleContext& context, const UiLayout& layout, float& left, float& top,
                             float& right, float& bottom)
{
    UiLayoutRect box;
    if (!layout_editor_selection_bounds(context.layout_editor.editor, layout, box))
        return false;
    left = box.x;
    top = box.y;
    right = box.x + box.w;
    bottom = box.y + box.h;
    return true;
}
