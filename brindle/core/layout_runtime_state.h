#pragma once

// What the framework's layout driver keeps between frames: which layout is current and
// active, the editor's switch and status line, and the editor's own state.

#include <cstddef>
#include <cstdint>
#include <string>

#include "brindle/core/layout_editor_state.h"
#include "brindle/core/ui_layout_rect.h"

inline constexpr std::size_t kLayoutLabelEditSize = 128;
inline constexpr float kLayoutStatusSeconds = 3.0f;

struct LayoutRuntimeState {
    bool editor_enabled = false;
    std::int32_t selected_layout = 0;
    std::string status_text;
    float status_time = 0.0f;
    bool follow_active_layout = true;
    char label_edit[kLayoutLabelEditSize] = {};
    std::int32_t label_edit_object = -1;
    bool current_known = false;
    std::int32_t current_id = -1;
    std::int32_t current_width = 0;
    std::int32_t current_height = 0;
    bool layout_changed = false;
    bool active_known = false;
    std::int32_t active_id = -1;
    std::int32_t active_width = 0;
    std::int32_t active_height = 0;
    UiLayoutRect view_rect;
    LayoutEditorState editor;

    // The variant that the last choice among several took; the selection follows it.
    void note_active_layout(std::int32_t id, std::int32_t width, std::int32_t height)
    {
        active_known = true;
        active_id = id;
        active_width = width;
        active_height = height;
    }
};
