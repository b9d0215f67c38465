#pragma once

#include <cstdint>

// A fighter's ground speed in km/h from its 16.16 horizontal velocity per step.
float fighter_fx_ground_speed(std::int32_t vx, std::int32_t vz);
