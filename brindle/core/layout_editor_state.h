#pragma once

// What the layout editor keeps between frames: the selection, the drag under way, the
// clipboard and the undo history of the layout it edits.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "brindle/core/ui_layout_object.h"
#include "brindle/core/ui_layout_rect.h"
#include "brindle/core/ui_layout_variant.h"

// What lies under a point relative to a rectangle; a resize moves the edges it names.
enum class LayoutHit : std::int32_t {
    None = 0,
    Body = 1,
    Left = 2,
    Right = 3,
    Top = 4,
    Bottom = 5,
    TopLeft = 6,
    TopRight = 7,
    BottomLeft = 8,
    BottomRight = 9,
};

inline constexpr std::size_t kLayoutUndoMax = 64;

struct LayoutEditorState {
    bool changed = false;
    bool snap = true;
    float grid_step = 0.2f;
    std::vector<std::int32_t> selection;
    std::int32_t primary = -1;
    std::vector<UiLayoutObject> clipboard;
    bool pointer_was_down = false;
    bool dragging = false;
    bool drag_changed = false;
    LayoutHit drag_kind = LayoutHit::None;
    float drag_start_u = 0.0f;
    float drag_start_v = 0.0f;
    UiLayoutRect drag_bounds;
    std::vector<UiLayoutObject> drag_start_objects;
    std::vector<std::int32_t> drag_selection;
    std::vector<UiLayout> undo_stack;
    std::vector<UiLayout> redo_stack;
};
