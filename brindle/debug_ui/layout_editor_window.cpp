#include "brindle/debug_ui/layout_editor_window.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/debug_ui/debug_text.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/layouts/layout_runtime.h"

namespace {

constexpr float kEditorPosition = 18.0f;
constexpr float kEditorAlpha = 0.93f;
constexpr float kLayoutFieldWidth = 160.0f;
constexpr float kObjectFieldWidth = 320.0f;
constexpr int kListRows = 6;
constexpr float kFloatStep = 0.01f;
constexpr float kFloatFastStep = 0.1f;
constexpr float kMinObjectSide = 0.01f;
constexpr std::int32_t kNoVideoWidth = 1920;
constexpr std::int32_t kNoVideoHeight = 1080;
constexpr ImVec4 kStatusColour{0.6f, 1.0f, 0.7f, 1.0f};
constexpr float kNewObjectX = 0.4f;
constexpr float kNewObjectY = 0.4f;
constexpr float kNewObjectW = 0.2f;
constexpr float kNewObjectH = 0.1f;

const char* form_factor_label(UiFormFactor form_factor)
{
    switch (form_factor) {
    case UiFormFactor::Desktop:
        return "Desktop";
    case UiFormFactor::Tablet:
        return "Tablet";
    case UiFormFactor::Phone:
        return "Phone";
    }
    return "Desktop";
}

// The layout list's item texts, each built when the list shows it: the list draws only
// the rows in its view, and the framework may hold hundreds of layouts.
struct LayoutItems {
    const std::vector<UiLayout>* layouts = nullptr;
    std::string text;
};

const char* layout_item_text(void* items, int index)
{
    LayoutItems& list = *static_cast<LayoutItems*>(items);
    const UiLayout& layout = (*list.layouts)[static_cast<std::size_t>(index)];
    std::string& text = list.text;
    text.assign(layout.label);
    text += " (ID ";
    append_decimal(text, layout.id);
    text += ") ";
    append_decimal(text, layout.width);
    text += 'x';
    append_decimal(text, layout.height);
    text += " [";
    text += form_factor_label(layout.form_factor);
    text += ']';
    return text.c_str();
}

void object_item_text(const UiLayoutObject& object, std::string& text)
{
    if (object.label.empty()) {
        text.clear();
        text += "#";
        append_decimal(text, object.id);
        return;
    }
    text.assign(object.label);
    text += " (#";
    append_decimal(text, object.id);
    text += ')';
}

bool editor_in_frame()
{
    const ImGuiContext* imgui = ImGui::GetCurrentContext();
    return imgui != nullptr && imgui->WithinFrameScope;
}

// A position field's value pulled back so that the object ends at 1 at most.
float editor_place(float position, float side)
{
    return std::min(1.0f - side, position > 0.0f ? position : 0.0f);
}

// Width, height and form factor. A change gives the layout a new identity, so the
// selection stops following the active variant: else the next frame may make another
// record current while the field still typed in writes into it.
void layout_fields(BrindleContext& context, UiLayout& layout)
{
    LayoutRuntimeState& runtime = context.layout_editor;
    bool changed = false;
    bool committed = false;
    int width = layout.width;
    ImGui::SetNextItemWidth(kLayoutFieldWidth);
    if (ImGui::InputInt("Width", &width, 1, 100)) {
        layout.width = std::max(width, 1);
        changed = true;
    }
    committed |= ImGui::IsItemDeactivatedAfterEdit();
    int height = layout.height;
    ImGui::SetNextItemWidth(kLayoutFieldWidth);
    if (ImGui::InputInt("Height", &height, 1, 100)) {
        layout.height = std::max(height, 1);
        changed = true;
    }
    committed |= ImGui::IsItemDeactivatedAfterEdit();
    int form_factor = static_cast<int>(layout.form_factor);
    ImGui::SetNextItemWidth(kLayoutFieldWidth);
    if (ImGui::Combo("Form factor", &form_factor, "Desktop\0Tablet\0Phone\0")) {
        layout.form_factor = static_cast<UiFormFactor>(std::clamp(form_factor, 0, 2));
        changed = true;
    }
    committed |= ImGui::IsItemDeactivatedAfterEdit();
    if (changed) {
        runtime.layout_changed = true;
        runtime.follow_active_layout = false;
    }
    if (committed)
        layout_editor_snapshot(context, layout);
}

void duplicate_layout(BrindleContext& context, const UiLayout& layout)
{
    UiLayout copy = layout;
    copy.id = unique_layout_id();
    copy.label += "_copy";
    context.ui_layouts.push_back(std::move(copy));
    layout_select_only(context, -1);
    layout_editor_load(context, context.ui_layouts.back());
    context.layout_editor.selected_layout = static_cast<std::int32_t>(context.ui_layouts.size() - 1);
    set_layout_status(context, "Layout duplicated");
}

void new_layout(BrindleContext& context)
{
    UiLayout layout;
    layout.id = unique_layout_id();
    layout.label = "Layout_" + std::to_string(layout.id);
    layout.width = kNoVideoWidth;
    layout.height = kNoVideoHeight;
    if (context.video() != nullptr) {
        const std::uint64_t size = context.render_size();
        layout.width = static_cast<std::int32_t>(size & 0xFFFFFFFFu);
        layout.height = static_cast<std::int32_t>(size >> 32);
    }
    context.ui_layouts.push_back(std::move(layout));
    context.layout_editor.selected_layout = static_cast<std::int32_t>(context.ui_layouts.size() - 1);
    layout_clear_selection(context);
    layout_editor_load(context, context.ui_layouts.back());
    set_layout_status(context, "Layout created");
}

void object_list(BrindleContext& context, const UiLayout& layout)
{
    const ImVec2 size(kObjectFieldWidth, kListRows * ImGui::GetTextLineHeightWithSpacing());
    if (!ImGui::BeginListBox("Layout objects", size))
        return;
    std::int32_t picked = -1;
    std::string text;
    // Only the items in the list's view are submitted.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(layout.objects.size()));
    while (clipper.Step()) {
        for (int index = clipper.DisplayStart; index < clipper.DisplayEnd; ++index) {
            // Two objects may read the same.
            ImGui::PushID(index);
            object_item_text(layout.objects[static_cast<std::size_t>(index)], text);
            if (ImGui::Selectable(text.c_str(), layout_is_selected(context, index)))
                picked = index;
            ImGui::PopID();
        }
    }
    ImGui::EndListBox();
    if (picked >= 0)
        layout_select_only(context, picked);
}

void add_object(BrindleContext& context, UiLayout& layout)
{
    UiLayoutObject object;
    object.id = new_object_id();
    object.label = "object_" + std::to_string(object.id);
    object.x = kNewObjectX;
    object.y = kNewObjectY;
    object.w = kNewObjectW;
    object.h = kNewObjectH;
    layout.objects.push_back(std::move(object));
    layout_select_only(context, static_cast<std::int32_t>(layout.objects.size() - 1));
    context.layout_editor.layout_changed = true;
    layout_editor_snapshot(context, layout);
}

// The picked object's fields. Every committed field records a snapshot: ImGui changes a
// typed value on the keystrokes and reports the commit on a later frame, so a commit
// that had to coincide with a change would never reach the history.
void object_section(BrindleContext& context, UiLayout& layout, std::int32_t index)
{
    LayoutRuntimeState& runtime = context.layout_editor;
    UiLayoutObject& object = layout.objects[static_cast<std::size_t>(index)];
    if (index != runtime.label_edit_object) {
        const std::size_t fit =
            layout_label_fit(object.label.data(), object.label.size(), kLayoutLabelEditSize - 1);
        std::memcpy(runtime.label_edit, object.label.data(), fit);
        runtime.label_edit[fit] = '\0';
        runtime.label_edit_object = index;
    }
    ImGui::SeparatorText("Selected object");
    // Apart from the layout's own Width and Height.
    ImGui::PushID("object");
    bool changed = false;
    bool committed = false;
    int id = object.id;
    ImGui::SetNextItemWidth(kObjectFieldWidth);
    if (ImGui::InputInt("Object ID", &id, 1, 100)) {
        object.id = id;
        changed = true;
    }
    committed |= ImGui::IsItemDeactivatedAfterEdit();
    ImGui::SetNextItemWidth(kObjectFieldWidth);
    if (ImGui::InputText("Label", runtime.label_edit, kLayoutLabelEditSize)) {
        object.label = runtime.label_edit;
        runtime.label_edit_object = index;
        changed = true;
    }
    committed |= ImGui::IsItemDeactivatedAfterEdit();
    std::string line = "Pos: x ";
    append_fixed3(line, object.x);
    line += " y ";
    append_fixed3(line, object.y);
    debug_line_text(line);
    line.clear();
    line += "Size: w ";
    append_fixed3(line, object.w);
    line += " h ";
    append_fixed3(line, object.h);
    debug_line_text(line);
    ImGui::SetNextItemWidth(kObjectFieldWidth);
    if (ImGui::InputFloat("X", &object.x, kFloatStep, kFloatFastStep, "%.3f")) {
        object.x = editor_place(object.x, object.w);
        changed = true;
    }
    committed |= ImGui::IsItemDeactivatedAfterEdit();
    ImGui::SetNextItemWidth(kObjectFieldWidth);
    if (ImGui::InputFloat("Y", &object.y, kFloatStep, kFloatFastStep, "%.3f")) {
        object.y = editor_place(object.y, object.h);
        changed = true;
    }
    committed |= ImGui::IsItemDeactivatedAfterEdit();
    ImGui::SetNextItemWidth(kObjectFieldWidth);
    if (ImGui::InputFloat("Width", &object.w, kFloatStep, kFloatFastStep, "%.3f")) {
        object.w = std::clamp(object.w, kMinObjectSide, 1.0f);
        object.x = editor_place(object.x, object.w);
        changed = true;
    }
    committed |= ImGui::IsItemDeactivatedAfterEdit();
    ImGui::SetNextItemWidth(kObjectFieldWidth);
    if (ImGui::InputFloat("Height", &object.h, kFloatStep, kFloatFastStep, "%.3f")) {
        object.h = std::clamp(object.h, kMinObjectSide, 1.0f);
        object.y = editor_place(object.y, object.h);
        changed = true;
    }
    committed |= ImGui::IsItemDeactivatedAfterEdit();
    ImGui::PopID();
    if (changed)
        runtime.layout_changed = true;
    if (committed)
        layout_editor_snapshot(context, layout);
}

void selection_section(BrindleContext& context, const UiLayout& layout)
{
    const std::vector<std::int32_t>& selection = layout_selection(context);
    ImGui::SeparatorText("Selected objects");
    ImGui::Text("%d objects selected.", static_cast<int>(selection.size()));
    constexpr ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders;
    if (!ImGui::BeginTable("multi_objects", 5, flags))
        return;
    ImGui::TableSetupColumn("Label");
    ImGui::TableSetupColumn("ID");
    ImGui::TableSetupColumn("Pos");
    ImGui::TableSetupColumn("Size");
    ImGui::TableSetupColumn("");
    ImGui::TableHeadersRow();
    std::int32_t solo = -1;
    std::string line;
    for (const std::int32_t index : selection) {
        if (index < 0 || static_cast<std::size_t>(index) >= layout.objects.size())
            continue;
        const UiLayoutObject& object = layout.objects[static_cast<std::size_t>(index)];
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::TextUnformatted(object.label.empty() ? "<unnamed>" : object.label.c_str());
        ImGui::TableSetColumnIndex(1);
        line.clear();
        line += "#";
        append_decimal(line, object.id);
        debug_line_text(line);
        ImGui::TableSetColumnIndex(2);
        line.clear();
        line += "x";
        append_fixed3(line, object.x);
        line += " y";
        append_fixed3(line, object.y);
        debug_line_text(line);
        ImGui::TableSetColumnIndex(3);
        line.clear();
        line += "w";
        append_fixed3(line, object.w);
        line += " h";
        append_fixed3(line, object.h);
        debug_line_text(line);
        ImGui::TableSetColumnIndex(4);
        line.clear();
        line += "Solo##";
        append_decimal(line, index);
        if (ImGui::SmallButton(line.c_str()))
            solo = index;
    }
    ImGui::EndTable();
    // After the walk: the pick replaces the list being walked.
    if (solo >= 0)
        layout_select_only(context, solo);
}

void layout_section(BrindleContext& context)
{
    LayoutRuntimeState& runtime = context.layout_editor;
    LayoutItems items{&context.ui_layouts, {}};
    ImGui::Checkbox("Follow active layout", &runtime.follow_active_layout);
    if (ImGui::ListBox("Layouts", &runtime.selected_layout, layout_item_text, &items,
                       static_cast<int>(context.ui_layouts.size()), kListRows))
        runtime.follow_active_layout = false;

    UiLayout* layout = current_ui_layout(context);
    ImGui::Separator();
    std::string& line = items.text;
    line.clear();
    line += "Objects: ";
    append_decimal(line, static_cast<std::int64_t>(layout->objects.size()));
    debug_line_text(line);
    line.clear();
    line += "Layout: ";
    append_decimal(line, layout->width);
    line += 'x';
    append_decimal(line, layout->height);
    debug_line_text(line);
    layout_fields(context, *layout);
    if (ImGui::Button("Duplicate layout"))
        duplicate_layout(context, *layout);
    ImGui::SameLine();
    if (ImGui::Button("New layout"))
        new_layout(context);
    // Both append to the list: the layout is the current record again.
    layout = current_ui_layout(context);
    if (context.video() != nullptr) {
        const std::uint64_t size = context.render_size();
        line.clear();
        line += "Render target: ";
        append_decimal(line, static_cast<std::int32_t>(size & 0xFFFFFFFFu));
        line += 'x';
        append_decimal(line, static_cast<std::int32_t>(size >> 32));
        debug_line_text(line);
    }
    object_list(context, *layout);
    if (ImGui::Button("Add object"))
        add_object(context, *layout);
    const std::int32_t primary = layout_primary_object(context);
    const std::int32_t count = layout_selection_count(context);
    if (count == 1 && primary >= 0 && static_cast<std::size_t>(primary) < layout->objects.size()) {
        object_section(context, *layout, primary);
    } else if (runtime.label_edit_object != -1) {
        runtime.label_edit[0] = '\0';
        runtime.label_edit_object = -1;
    }
    if (count > 1)
        selection_section(context, *layout);
}

} // namespace

std::size_t layout_label_fit(const char* label, std::size_t size, std::size_t limit)
{
    if (size <= limit)
        return size;
    std::size_t fit = limit;
    while (fit > 0 && (static_cast<unsigned char>(label[fit]) & 0xC0u) == 0x80u)
        --fit;
    return fit;
}

void layout_editor(BrindleContext& context, float dt)
{
    LayoutRuntimeState& runtime = context.layout_editor;
    if (!runtime.editor_enabled || !editor_in_frame())
        return;
    ImGui::SetNextWindowPos(ImVec2(kEditorPosition, kEditorPosition), ImGuiCond_FirstUseEver,
                            ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(kEditorAlpha);
    if (ImGui::Begin("Layout Editor", &runtime.editor_enabled,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::TextUnformatted("Ctrl+L toggle | Ctrl+S save | G snap");
        std::string line = "Grid ";
        append_fixed3(line, runtime.editor.grid_step);
        line += runtime.editor.snap ? " (snap ON)" : " (snap OFF)";
        debug_line_text(line);
        if (!has_ui_layouts(context)) {
            ImGui::TextUnformatted("No layouts loaded.");
        } else {
            layout_section(context);
            if (!runtime.status_text.empty() && runtime.status_time > 0.0f) {
                runtime.status_time = std::max(runtime.status_time - dt, 0.0f);
                ImGui::Separator();
                ImGui::TextColored(kStatusColour, "%s", runtime.status_text.c_str());
            }
        }
    }
    ImGui::End();
}
