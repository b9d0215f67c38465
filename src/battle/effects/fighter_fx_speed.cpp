#include "battle/effects/fighter_fx_speed.h"

#include <cmath>

float fighter_fx_ground_speed(std::int32_t vx, std::int32_t vz)
{
    const float x = float(vx) / 65536.0f;
    const float z = float(vz) / 65536.0f;
    return std::sqrt(x * x + z * z) * 60.0f * 3.6f;
}
