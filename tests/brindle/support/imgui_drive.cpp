/*
 * Runs Dear ImGui without a display and computes widget ids, so that tests can activate widgets
 * and type into them by name.
 */
#include "brindle/support/imgui_drive.h"

namespace brindle_test {

HeadlessImgui::HeadlessImgui() : previous_(ImGui::GetCurrentContext())
{
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800.0f, 600.0f);
    io.IniFilename = nullptr;
    // No renderer backend does this here, and a frame needs a built font atlas.
    io.Fonts->Build();
}

HeadlessImgui::~HeadlessImgui()
{
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous_);
}

ImGuiID imgui_window_id(const char* window)
{
    const ImGuiWindow* found = ImGui::FindWindowByName(window);
    // 0 stands for a window ImGui has not created yet.
    return found != nullptr ? found->ID : 0;
}

ImGuiID imgui_id(ImGuiID seed, const char* label)
{
    return ImHashStr(label, 0, seed);
}

ImGuiID imgui_id(ImGuiID seed, int index)
{
    // Hashes the int's own bytes, as PushID(int) does, so index 1 and the label "1" give different
    // ids.
    return ImHashData(&index, sizeof(index), seed);
}

void imgui_activate(ImGuiID id)
{
    ImGui::ActivateItemByID(id);
}

void imgui_type(const std::string& text)
{
    // The cast keeps bytes above 127 from being sign-extended into huge character codes.
    for (const char c : text)
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(c));
}

bool imgui_window_shown(const char* window)
{
    const ImGuiWindow* found = ImGui::FindWindowByName(window);
    return found != nullptr && found->Active;
}

} // namespace brindle_test
