/*
 * Opens a hidden SDL window with a software renderer and starts the debug UI's layer on it,
 * stopping at the first step that fails.
 */
#include "brindle/support/imgui_layer_window.h"

#include <SDL3/SDL_init.h>
#include <SDL3/SDL_stdinc.h>
#include <imgui.h>

#include "brindle/api/brindle_debug_ui.h"

namespace brindle_test {

ImguiLayerWindow::ImguiLayerWindow()
{
    const char* display = SDL_getenv("DISPLAY");
    // An empty DISPLAY counts as none. Returning early leaves renderer_ null, which ok() reports.
    if (display == nullptr || *display == '\0')
        return;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !SDL_InitSubSystem(SDL_INIT_VIDEO))
        return;
    window_ = SDL_CreateWindow("imgui layer test", 320, 240, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr)
        return;
    renderer_ = SDL_CreateRenderer(window_, SDL_SOFTWARE_RENDERER);
    if (renderer_ != nullptr)
        init_ = imgui_layer_init(window_, renderer_);
    // No window positions written into the folder the tests run in.
    if (init_)
        ImGui::GetIO().IniFilename = nullptr;
}

ImguiLayerWindow::~ImguiLayerWindow()
{
    // The layer draws with the renderer and the renderer belongs to the window, so they go in that
    // order.
    imgui_layer_shutdown();
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
}

} // namespace brindle_test
