#pragma once

// What the rooms low in the framework call in the rooms above them, set by the context's
// constructor at the framework's top, so that no room includes a header of a room above
// it. Each may be null in a context built some other way: its caller then does without.

#include <vector>

#include "brindle/api/setting_schema_entry.h"

struct BrindleContext;
struct SDL_Renderer;

struct FrameworkHooks {
    // Over the composited frame before it is presented: the layout editor's overlay, the
    // input devices' overlay, the debug HUD and the debug UI's draw data.
    void (*draw_frame_overlays)(BrindleContext& context, SDL_Renderer* renderer) = nullptr;
    // Whether the debug UI holds the mouse or the keyboard: the input queries then answer
    // nothing from it.
    bool (*debug_ui_wants_mouse)() = nullptr;
    bool (*debug_ui_wants_keyboard)() = nullptr;
    // The layout editor's window, once a frame while the editor is on.
    void (*layout_editor_window)(BrindleContext& context, float dt) = nullptr;
    // The choices of the fullscreen display mode setting, from the framework window's
    // display.
    std::vector<SettingChoice> (*display_mode_choices)(const BrindleContext& context) = nullptr;
};
