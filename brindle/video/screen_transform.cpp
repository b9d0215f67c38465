/*
 * Scales a box and moves it: centre 50, half 5, scale 2, offset 10 give position 100, size 20.
 */
#include "brindle/video/screen_transform.h"

SDL_FRect box_to_screen_rect(float centre_x, float centre_y, float half_x, float half_y,
                             const ScreenTransform& transform)
{
    const float s = transform.scale;
    return {centre_x * s + transform.offset_x - s * half_x, centre_y * s + transform.offset_y - s * half_y,
            2.0f * half_x * s, 2.0f * half_y * s};
}
