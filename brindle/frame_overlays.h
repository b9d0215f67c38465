#pragma once

// The overlays over the composited frame that the frame end draws through the context's
// hooks: they belong to rooms above the video.

#include <SDL3/SDL_render.h>

struct BrindleContext;

// The layout overlay while the editor is on, the input-devices overlay when it is shown,
// the debug HUD and the debug UI's draw data, in that order.
void draw_frame_overlays(BrindleContext& context, SDL_Renderer* renderer);
