#pragma once

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#include <cstdint>

// A snapshot of the framework's video for the host: all zero while there is none.
struct BrindleVideoInfo {
    std::int32_t valid = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    std::int32_t window_width = 0;
    std::int32_t window_height = 0;
    std::int32_t render_width = 0;
    std::int32_t render_height = 0;
};
