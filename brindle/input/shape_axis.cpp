#include "brindle/input/shape_axis.h"

#include <algorithm>
#include <cmath>

float shape_axis(float value, float scale, float dead_zone)
{
    const float a = value * scale;
    if (std::fabs(a) <= std::max(dead_zone, 0.0f))
        return 0.0f;
    return std::clamp(a, -1.0f, 1.0f);
}

std::pair<float, float> shape_stick(std::pair<float, float> value, float scale_x, float scale_y,
                                    float dead_zone)
{
    const float sx = value.first * scale_x;
    const float sy = value.second * scale_y;
    if (std::sqrt(sx * sx + sy * sy) <= std::max(dead_zone, 0.0f))
        return {0.0f, 0.0f};
    return {std::clamp(sx, -1.0f, 1.0f), std::clamp(sy, -1.0f, 1.0f)};
}
