#pragma once

// The layout editor's engine: selection, hit tests, drags with snapping, clipboard and
// undo over one layout. It draws nothing and reads no device; its owner hands it the
// layout, one frame of input and where the layout frame is shown.

#include <cstdint>
#include <vector>

#include "brindle/core/layout_editor_state.h"
#include "brindle/core/ui_layout_object.h"
#include "brindle/core/ui_layout_rect.h"
#include "brindle/core/ui_layout_variant.h"

using LayoutObjectIdFunction = std::int32_t (*)(const UiLayout& layout, void* user);

struct LayoutEditorInput {
    float pointer_x = 0.0f;
    float pointer_y = 0.0f;
    bool pointer_down = false;
    bool ctrl = false;
    bool shift = false;
    bool undo = false;
    bool redo = false;
    bool delete_selection = false;
    bool copy = false;
    bool paste = false;
    float nudge_x = 0.0f;
    float nudge_y = 0.0f;
    LayoutObjectIdFunction id_function = nullptr;
    void* id_user = nullptr;
};

struct LayoutEditorResult {
    bool layout_changed = false;
    bool selection_changed = false;
};

// Index -1 stands for the selection as a whole.
struct LayoutHitAt {
    bool found = false;
    std::int32_t index = -1;
    LayoutHit kind = LayoutHit::None;
};

LayoutEditorResult layout_editor_update(LayoutEditorState& state, UiLayout& layout,
                                        const LayoutEditorInput& input, float view_x, float view_y,
                                        float view_w, float view_h);

LayoutHitAt layout_editor_hit_test(const UiLayout& layout, const std::vector<std::int32_t>& selection,
                                   float view_x, float view_y, float view_w, float view_h, float px,
                                   float py);
LayoutHit layout_handle_at(float x, float y, float w, float h, float px, float py);

// The box around the valid indices of the list; false when none is valid.
bool layout_objects_bounds(const UiLayout& layout, const std::vector<std::int32_t>& indices,
                           UiLayoutRect& box);
bool layout_editor_selection_bounds(const LayoutEditorState& state, const UiLayout& layout,
                                    UiLayoutRect& box);

void layout_editor_clear_selection(LayoutEditorState& state);
void layout_editor_select_only(LayoutEditorState& state, std::int32_t index);
void layout_editor_select_add(LayoutEditorState& state, std::int32_t index);
void layout_editor_deselect(LayoutEditorState& state, std::int32_t index);
bool layout_editor_is_selected(const LayoutEditorState& state, std::int32_t index);
void layout_editor_prune_selection(LayoutEditorState& state, const UiLayout& layout);

bool layout_editor_move_selection(LayoutEditorState& state, UiLayout& layout, float dx, float dy);
bool layout_editor_nudge(LayoutEditorState& state, UiLayout& layout, float dx, float dy);
void layout_editor_begin(LayoutEditorState& state, const UiLayout& layout, LayoutHit kind, float u, float v);

// Skipped when the layout equals the last snapshot; otherwise the redo stack empties.
void layout_editor_push_snapshot(LayoutEditorState& state, const UiLayout& layout);
void layout_editor_record(LayoutEditorState& state, const UiLayout& layout);
bool layout_editor_undo(LayoutEditorState& state, UiLayout& layout);
bool layout_editor_redo(LayoutEditorState& state, UiLayout& layout);
void layout_editor_reset_flags(LayoutEditorState& state);

// Floats compare by value, so a NaN differs from everything.
bool ui_layouts_differ(const UiLayout& a, const UiLayout& b);
