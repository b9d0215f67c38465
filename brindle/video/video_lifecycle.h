#pragma once

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#include <cstdint>

struct BrindleContext;

// Makes the framework's own window and renderer (with its UI font, render target and
// video settings). True at once when video already exists. A failed attempt leaves no
// video behind, so a later call tries again.
bool create_own_window(BrindleContext& context);
// Uses the host's window and renderer (never destroyed by the framework), releasing the
// framework's own ones and the target; the target is made by the video settings at the
// given render size. False for a null window or renderer.
bool attach_host_renderer(BrindleContext& context, SDL_Window* window, SDL_Renderer* renderer,
                          std::int32_t render_width, std::int32_t render_height);
// Releases the video and clears the context's pointer; harmless to repeat.
void destroy_video(BrindleContext& context);
