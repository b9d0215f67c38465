#pragma once

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_surface.h>
#include <SDL3/SDL_video.h>

#include <cstdint>

struct BrindleContext;

namespace brindle_test {

// The framework's video attached to a hidden window on the test display and a software
// renderer drawing into a surface of the window's size, so that the picture of a whole
// frame end, present included, can be read back. The sizes are the video settings'.
class SurfaceVideo {
public:
    SurfaceVideo(BrindleContext& context, int window_width, int window_height, int target_width,
                 int target_height);
    ~SurfaceVideo();
    SurfaceVideo(const SurfaceVideo&) = delete;
    SurfaceVideo& operator=(const SurfaceVideo&) = delete;

    bool ok() const { return attached_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    BrindleContext& context_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool attached_ = false;
};

} // namespace brindle_test
