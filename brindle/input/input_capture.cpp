/*
 * Answers who owns the input right now, from ImGui's IO flags and the context's editor flag. GetIO
 * needs a current context, so each ImGui query tests for one first.
 */
#include "brindle/input/input_capture.h"

#include <imgui.h>

#include "brindle/brindle_context.h"

bool imgui_wants_capture_mouse()
{
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantCaptureMouse;
}

bool imgui_wants_capture_keyboard()
{
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantCaptureKeyboard;
}

bool imgui_wants_text_input()
{
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput;
}

bool layout_editor_enabled(const BrindleContext& context)
{
    return context.layout_editor_on;
}
