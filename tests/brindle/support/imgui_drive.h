#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

namespace brindle_test {

// A bare Dear ImGui context of the test's own, without display or backends: 800 x 600,
// no settings file, the default font built. The context before it comes back after.
class HeadlessImgui {
public:
    HeadlessImgui();
    ~HeadlessImgui();
    HeadlessImgui(const HeadlessImgui&) = delete;
    HeadlessImgui& operator=(const HeadlessImgui&) = delete;

private:
    ImGuiContext* previous_ = nullptr;
    ImGuiContext* context_ = nullptr;
};

// Ids as the widgets make them: a window's, then a label or an index pushed under it.
ImGuiID imgui_window_id(const char* window);
ImGuiID imgui_id(ImGuiID seed, const char* label);
ImGuiID imgui_id(ImGuiID seed, int index);
// The widget of that id acts in the next frame that draws it: a button is pressed, a
// field opens for typing with its text selected, a combo opens.
void imgui_activate(ImGuiID id);
// Characters for the field being typed in, taken by the next frame.
void imgui_type(const std::string& text);
// Whether the window was drawn in the last frame.
bool imgui_window_shown(const char* window);
// The text of the frame run by `draw`, from ImGui's log, which also opens every tree
// node up to `open_depth` levels.
template <typename Draw>
std::string imgui_logged(Draw&& draw, int open_depth = 1);

} // namespace brindle_test

template <typename Draw>
std::string brindle_test::imgui_logged(Draw&& draw, int open_depth)
{
    ImGui::LogToBuffer(open_depth);
    draw();
    const std::string text = ImGui::GetCurrentContext()->LogBuffer.c_str();
    ImGui::LogFinish();
    return text;
}
