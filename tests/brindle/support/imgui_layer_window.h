#pragma once

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#define QT_SKIP_WITHOUT_LAYER(layer)                                                                         \
    if (!(layer).ok())                                                                                       \
    GTEST_SKIP() << "no X display to open the debug UI's window on"

namespace brindle_test {

// The debug UI's layer on a small hidden window of its own with SDL's software
// renderer, on the test display; nothing without one (QT_SKIP_WITHOUT_LAYER skips
// the test then). Shut down again when it goes.
class ImguiLayerWindow {
public:
    ImguiLayerWindow();
    ~ImguiLayerWindow();
    ImguiLayerWindow(const ImguiLayerWindow&) = delete;
    ImguiLayerWindow& operator=(const ImguiLayerWindow&) = delete;

    // The window and renderer exist; the layer is up when `init` is true too.
    bool ok() const { return renderer_ != nullptr; }
    bool init() const { return init_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool init_ = false;
};

} // namespace brindle_test
