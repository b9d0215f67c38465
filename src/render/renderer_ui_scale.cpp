/*
 * Gives the width over height that a base-frame rectangle has once it is scaled to the scene
 * target; the rectangle's position plays no part.
 */
#include "render/renderer_ui_scale.h"

#include <algorithm>

#include "render/renderer.h"

float renderer_ui_scale(const Renderer& renderer, float x, float y, float width, float height)
{
    (void)x;
    (void)y;
    if (renderer.target_height <= 0 || height <= 0.0f)
        return 1.0f;
    const float sx = float(renderer.target_width) / 640.0f;
    const float sy = float(renderer.target_height) / 480.0f;
    const float s = std::min(sx, sy);
    const bool fit = renderer.settings.fit_43 != 0;
    // On 1920 x 1080 the full 640 x 480 rectangle gives 3 * 640 / (480 * 2.25) = 1.78, or 4/3 when
    // fitted, where s cancels out.
    return (fit ? s : sx) * width / (height * (fit ? s : sy));
}
