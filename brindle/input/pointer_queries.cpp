#include "brindle/input/pointer_queries.h"

#include <algorithm>

#include "brindle/core/brindle_context.h"

namespace {

std::int32_t clamp_pixel(float pixel, std::int32_t size)
{
    if (pixel < 0.0f)
        return 0;
    return static_cast<std::int32_t>(std::min(pixel, static_cast<float>(size - 1)));
}

} // namespace

std::pair<float, float> pointer_window_position(const InputSnapshot& snapshot)
{
    return {snapshot.pointer_window_x, snapshot.pointer_window_y};
}

std::pair<float, float> pointer_render_normalized(const InputSnapshot& snapshot)
{
    return {snapshot.pointer_render_x, snapshot.pointer_render_y};
}

bool pointer_render_position(const BrindleContext& context, std::int32_t& x, std::int32_t& y,
                             std::int32_t width, std::int32_t height)
{
    const InputSnapshot& snapshot = context.input_devices.snapshot;
    if (!snapshot.pointer_over_render_target || width <= 1 || height <= 1)
        return false;
    x = clamp_pixel(snapshot.pointer_render_pixel_x, width);
    y = clamp_pixel(snapshot.pointer_render_pixel_y, height);
    return true;
}
