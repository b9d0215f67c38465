#include "brindle/debug_ui/debug_hud.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/debug_ui/debug_windows.h"
#include "brindle/input/binds_profiles_debug.h"

namespace {

constexpr float kHudBarAlpha = 0.85f;
constexpr float kHudBarPosition = 12.0f;
constexpr ImGuiWindowFlags kHudBarFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                          ImGuiWindowFlags_NoSavedSettings;

void hud_binds_window(BrindleContext& context, bool* visible)
{
    show_binds_profiles_debug(context, visible);
}

// Drawing needs a frame begun: a host that made the context may call the frame end
// before its first new frame.
bool hud_in_frame()
{
    const ImGuiContext* imgui = ImGui::GetCurrentContext();
    return imgui != nullptr && imgui->WithinFrameScope;
}

bool hud_any_tool_visible(const DebugHudState& state)
{
    for (const DebugTool& tool : debug_tools())
        if (*tool.visible)
            return true;
    for (const ExtraDebugTool& tool : state.extra_tools)
        if (tool.visible)
            return true;
    return false;
}

// The key label in brackets, in the disabled colour.
void hud_key_label(std::string& line, const char* label)
{
    line.clear();
    line += "[";
    line += label;
    line += ']';
    ImGui::TextDisabled("%s", line.c_str());
}

void hud_bar(DebugHudState& state)
{
    ImGui::SetNextWindowBgAlpha(kHudBarAlpha);
    ImGui::SetNextWindowPos(ImVec2(kHudBarPosition, kHudBarPosition), ImGuiCond_FirstUseEver,
                            ImVec2(0.0f, 0.0f));
    if (ImGui::Begin("DebugHUD", nullptr, kHudBarFlags)) {
        ImGui::TextUnformatted("Debug Overlays");
        ImGui::Separator();
        std::string line;
        for (const DebugTool& tool : debug_tools()) {
            ImGui::Checkbox(tool.title, tool.visible);
            ImGui::SameLine();
            hud_key_label(line, tool.key_label);
        }
        // Their own ids: a run-time title may repeat a built-in one.
        for (std::size_t i = 0; i < state.extra_tools.size(); ++i) {
            ExtraDebugTool& tool = state.extra_tools[i];
            ImGui::PushID(static_cast<int>(i));
            ImGui::Checkbox(tool.title.c_str(), &tool.visible);
            ImGui::SameLine();
            hud_key_label(line, tool.key_label.empty() ? "-" : tool.key_label.c_str());
            ImGui::PopID();
        }
        ImGui::Separator();
        if (ImGui::Button("Hide bar (F9)"))
            state.bar_visible = false;
        ImGui::SameLine();
        ImGui::TextDisabled("F10 toggles all debug");
    }
    ImGui::End();
}

} // namespace

DebugHudState& debug_hud_state()
{
    static DebugHudState state;
    return state;
}

const std::array<DebugTool, kDebugToolCount>& debug_tools()
{
    DebugHudState& state = debug_hud_state();
    static const std::array<DebugTool, kDebugToolCount> tools = {{
        {"Binds", &state.binds_visible, ImGuiKey_F2, "F2", hud_binds_window},
        {"UI Layouts", &state.ui_layouts_visible, ImGuiKey_F3, "F3", debug_ui_layouts_window},
        {"Video/Resolution", &state.video_visible, ImGuiKey_F4, "F4", debug_video_window},
    }};
    return tools;
}

void debug_hud_keys()
{
    if (ImGui::GetCurrentContext() == nullptr)
        return;
    DebugHudState& state = debug_hud_state();
    if (ImGui::IsKeyPressed(ImGuiKey_F10, true))
        state.all_debug = !state.all_debug;
    if (!state.all_debug)
        return;
    if (ImGui::IsKeyPressed(ImGuiKey_F9, true))
        state.bar_visible = !state.bar_visible;
    for (const DebugTool& tool : debug_tools())
        if (ImGui::IsKeyPressed(static_cast<ImGuiKey>(tool.key), true))
            *tool.visible = !*tool.visible;
    // A value that names no key is passed over: ImGui would stop on it.
    for (ExtraDebugTool& tool : state.extra_tools)
        if (tool.key >= ImGuiKey_NamedKey_BEGIN && tool.key < ImGuiKey_NamedKey_END &&
            ImGui::IsKeyPressed(static_cast<ImGuiKey>(tool.key), true))
            tool.visible = !tool.visible;
}

void draw_debug_hud(BrindleContext& context)
{
    DebugHudState& state = debug_hud_state();
    if (!hud_in_frame() || !state.all_debug)
        return;
    if (state.bar_visible)
        hud_bar(state);
    else if (!hud_any_tool_visible(state))
        return;
    for (const DebugTool& tool : debug_tools())
        tool.draw(context, tool.visible);
    for (std::size_t i = 0; i < state.extra_tools.size(); ++i)
        state.extra_tools[i].draw(&state.extra_tools[i].visible);
}

void debug_hud_reset()
{
    DebugHudState& state = debug_hud_state();
    state.all_debug = false;
    state.bar_visible = true;
    state.binds_visible = false;
    state.ui_layouts_visible = false;
    state.video_visible = false;
    state.extra_tools.clear();
}

void add_debug_tool(const ExtraDebugTool& tool)
{
    if (tool.title.empty() || tool.draw == nullptr)
        return;
    ExtraDebugTool& added = debug_hud_state().extra_tools.emplace_back(tool);
    added.visible = false;
}
