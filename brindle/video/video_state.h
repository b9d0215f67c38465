#pragma once

#include <SDL3/SDL_rect.h>
#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "brindle/sprites/sprite_registry.h"

struct TTF_Font;

// The framework's own 2D video: a window, its renderer and the off-screen target every
// framework drawing goes to, composited into the window once a frame. Null in the
// context while no video exists; destroy_video releases the SDL objects it owns.
struct VideoState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool owns_window = true;
    bool owns_renderer = true;
    TTF_Font* ui_font = nullptr;
    std::int32_t window_width = 1280;
    std::int32_t window_height = 720;
    std::int32_t target_width = 1280;
    std::int32_t target_height = 720;
    std::int32_t scale_mode = 0;  // 0 fit (letterbox), 1 stretch
    std::int32_t sample_mode = 0; // 0 nearest, 1 linear
    std::int32_t window_mode = 0; // 0 windowed, 1 borderless, 2 fullscreen
    std::string display_mode_label = "desktop";
    SDL_Texture* target = nullptr;
    SDL_FRect composite_rect{0.0f, 0.0f, 1280.0f, 720.0f};
    float preview_zoom = 1.0f;
    float preview_pan_x = 0.0f;
    float preview_pan_y = 0.0f;
    float safe_area_left = 0.0f; // fractions of the window width or height
    float safe_area_right = 0.0f;
    float safe_area_top = 0.0f;
    float safe_area_bottom = 0.0f;
    SpriteRegistry sprites;
    std::unordered_map<std::int32_t, SDL_Texture*> textures; // by sprite id, owned
    // Whether load_ui_fonts started SDL_ttf for this state; only then may destroy_video
    // stop it, since the process-wide drawing font lives on SDL_ttf's library.
    bool started_ttf = false;
};

// Sides of the window and of the render target are never set below this.
inline constexpr std::int32_t kMinVideoSide = 16;
