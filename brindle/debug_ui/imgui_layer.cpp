#include "brindle/debug_ui/imgui_layer.h"

#include <imgui.h>
#include <imgui_impl_sdl3.h>
#include <imgui_impl_sdlrenderer3.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kImguiScaleMin = 1.0f;
constexpr float kImguiScaleMax = 3.0f;

// One layer a process, not tied to one framework object.
struct ImguiLayerState {
    bool initialised = false;
    SDL_Renderer* renderer = nullptr;
    bool base_style_saved = false;
    ImGuiStyle base_style;
    float ui_scale = 1.0f;
};

ImguiLayerState& imgui_layer_state()
{
    static ImguiLayerState state;
    return state;
}

} // namespace

bool imgui_layer_init(SDL_Window* window, SDL_Renderer* renderer)
{
    ImguiLayerState& state = imgui_layer_state();
    if (state.initialised)
        return true;
    // Checks the headers this was compiled with against the library's record sizes.
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(nullptr);
    ImGui::StyleColorsDark(&ImGui::GetStyle());
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    if (!ImGui_ImplSDL3_InitForSDLRenderer(window, renderer))
        return false;
    if (!ImGui_ImplSDLRenderer3_Init(renderer))
        return false;
    state.initialised = true;
    state.renderer = renderer;
    state.base_style = ImGui::GetStyle();
    state.base_style_saved = true;
    imgui_apply_ui_scale();
    return true;
}

void imgui_layer_shutdown()
{
    ImguiLayerState& state = imgui_layer_state();
    if (!state.initialised)
        return;
    ImGui_ImplSDLRenderer3_Shutdown();
    ImGui_ImplSDL3_Shutdown();
    ImGui::DestroyContext(ImGui::GetCurrentContext());
    state.initialised = false;
    state.renderer = nullptr;
}

void imgui_layer_new_frame()
{
    if (!imgui_layer_state().initialised)
        return;
    ImGui_ImplSDLRenderer3_NewFrame();
    ImGui_ImplSDL3_NewFrame();
    ImGui::NewFrame();
}

void imgui_layer_render()
{
    const ImguiLayerState& state = imgui_layer_state();
    if (!state.initialised || state.renderer == nullptr)
        return;
    ImGui::Render();
    ImGui_ImplSDLRenderer3_RenderDrawData(ImGui::GetDrawData(), state.renderer);
}

void imgui_layer_process_event(const SDL_Event& event)
{
    if (!imgui_layer_state().initialised || !imgui_layer_forwards(event.type))
        return;
    ImGui_ImplSDL3_ProcessEvent(&event);
}

bool imgui_layer_forwards(std::uint32_t event_type)
{
    return event_type < SDL_EVENT_GAMEPAD_AXIS_MOTION || event_type > SDL_EVENT_GAMEPAD_SENSOR_UPDATE;
}

bool imgui_layer_active()
{
    return imgui_layer_state().initialised;
}

void imgui_set_ui_scale(float scale)
{
    ImguiLayerState& state = imgui_layer_state();
    float whole = kImguiScaleMin;
    if (scale > kImguiScaleMax)
        whole = kImguiScaleMax;
    else if (scale >= kImguiScaleMin)
        whole = std::clamp(std::round(scale), kImguiScaleMin, kImguiScaleMax);
    state.ui_scale = whole;
    if (state.base_style_saved && state.initialised)
        imgui_apply_ui_scale();
}

void imgui_adjust_ui_scale(float delta)
{
    imgui_set_ui_scale(imgui_layer_state().ui_scale + delta);
}

float imgui_ui_scale()
{
    return imgui_layer_state().ui_scale;
}

void imgui_apply_ui_scale()
{
    const ImguiLayerState& state = imgui_layer_state();
    if (!state.base_style_saved || ImGui::GetCurrentContext() == nullptr)
        return;
    // From the unscaled base each time, so repeated calls never compound. The font
    // scale stays on the IO record (style.FontScaleMain at 1): both set trips an assert.
    ImGuiStyle style = state.base_style;
    style.ScaleAllSizes(state.ui_scale);
    ImGui::GetStyle() = style;
    ImGui::GetIO().FontGlobalScale = state.ui_scale;
}

bool imgui_wants_capture_mouse()
{
    return imgui_layer_state().initialised && ImGui::GetIO().WantCaptureMouse;
}

bool imgui_wants_capture_keyboard()
{
    return imgui_layer_state().initialised && ImGui::GetIO().WantCaptureKeyboard;
}

bool imgui_wants_text_input()
{
    return imgui_layer_state().initialised && ImGui::GetIO().WantTextInput;
}
