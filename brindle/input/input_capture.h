#pragma once

struct BrindleContext;

// Whether the debug UI's ImGui wants the mouse or the keyboard; false while no ImGui
// context exists. The input queries ignore a device ImGui wants.
bool imgui_wants_capture_mouse();
bool imgui_wants_capture_keyboard();
// Whether an ImGui text box is taking typed text; false while no ImGui context exists.
bool imgui_wants_text_input();
// Whether the layout editor is on; every input query answers nothing held meanwhile.
bool layout_editor_enabled(const BrindleContext& context);
