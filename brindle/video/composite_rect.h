#pragma once

#include <SDL3/SDL_rect.h>

struct VideoState;

// Where the render target lands in an output of ow x oh pixels: the whole output when
// stretching; else letterboxed to the target's aspect, inset by the safe area (each
// side clamped to 0..0.45, the rest at least 4 pixels), zoomed (at least 0.1) about
// its centre and moved by the pan.
SDL_FRect composite_rect_for(const VideoState& video, int ow, int oh);
