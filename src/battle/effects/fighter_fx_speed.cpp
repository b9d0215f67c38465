/*
 * Scales the horizontal length by 60 steps a second and by 3.6, so 0.1 a step gives 21.6 km/h.
 */
#include "battle/effects/fighter_fx_speed.h"

#include <cmath>

#include "world/fixed/fixed_point.h"

float fighter_fx_ground_speed(std::int32_t vx, std::int32_t vz)
{
    const float x = fixed::to_float(vx);
    const float z = fixed::to_float(vz);
    return std::sqrt(x * x + z * z) * 60.0f * 3.6f;
}
