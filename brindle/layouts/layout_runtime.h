#pragma once

// The framework's per-frame driver of the UI layouts: which layout is current, the
// layout editor's switch, keys and pointer, its status line, and thin forwards of the
// editor core that the overlay and the editor window use.

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/core/layout_runtime_state.h"
#include "brindle/core/ui_layout_rect.h"
#include "brindle/core/ui_layout_variant.h"
#include "brindle/layouts/layout_editor.h"

struct BrindleContext;

// Once a frame: follow the active variant or the render size, open a layout whose
// identity changed, then the editor's keys and pointer.
void select_ui_layout(BrindleContext& context, float dt);
// Needs only an ImGui context: without one no key is read.
void layout_editor_input(BrindleContext& context);
// Editor off, status cleared, history dropped; the next frame opens the layout afresh.
void layout_editor_reset(BrindleContext& context);
bool layout_editor_enabled(const BrindleContext& context);

bool has_ui_layouts(const BrindleContext& context);
// Null for an empty list; else selected_layout clamped into range and stored back.
UiLayout* current_ui_layout(BrindleContext& context);
void set_layout_status(BrindleContext& context, const std::string& text);
bool take_layout_changed(BrindleContext& context);
void set_layout_view_rect(BrindleContext& context, float x, float y, float w, float h);
UiLayoutRect layout_view_rect(const BrindleContext& context);

// The layout's state becomes the one undo snapshot.
void layout_editor_load(BrindleContext& context, const UiLayout& layout);
void layout_editor_snapshot(BrindleContext& context, const UiLayout& layout);
bool layout_undo(BrindleContext& context, UiLayout& layout);
bool layout_redo(BrindleContext& context, UiLayout& layout);
void layout_editor_clear_history(BrindleContext& context);
bool layout_dragging(const BrindleContext& context);
// The object being dragged, else -1.
std::int32_t layout_drag_object(const BrindleContext& context);
// The handle id of the grabbed kind: 1..8 for the edges and corners, 0 otherwise.
std::int32_t layout_drag_handle(const BrindleContext& context);
const std::vector<std::int32_t>& layout_selection(const BrindleContext& context);
std::int32_t layout_selection_count(const BrindleContext& context);
bool layout_is_selected(const BrindleContext& context, std::int32_t index);
std::int32_t layout_primary_object(const BrindleContext& context);
void layout_select_only(BrindleContext& context, std::int32_t index);
void layout_select_add(BrindleContext& context, std::int32_t index);
void layout_deselect(BrindleContext& context, std::int32_t index);
void layout_clear_selection(BrindleContext& context);
// Left, top, right, bottom of the selected objects; false when none lies in the layout.
bool layout_selection_bounds(const BrindleContext& context, const UiLayout& layout, float& left, float& top,
                             float& right, float& bottom);
