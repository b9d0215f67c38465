#pragma once

#include <utility>

// The value-shaping rule of analog binds: scaled, zero within the dead zone (inclusive;
// a negative dead zone counts as 0), else clamped to -1..1.
float shape_axis(float value, float scale, float dead_zone);

// The same for a pair, with the dead zone on the scaled pair's length.
std::pair<float, float> shape_stick(std::pair<float, float> value, float scale_x, float scale_y,
                                    float dead_zone);
