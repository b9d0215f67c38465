#pragma once

#include <SDL3/SDL_rect.h>

// A uniform scale then an offset, from layout units to screen pixels.
struct ScreenTransform {
    float scale = 1.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;
};

// The screen rectangle of a box given by its centre and half size.
SDL_FRect box_to_screen_rect(float centre_x, float centre_y, float half_x, float half_y,
                             const ScreenTransform& transform);
