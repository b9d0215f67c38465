#pragma once

#include <cstdint>

#include "base/own_random.h"

// The fight sounds' own random numbers, never the simulation's table: the next value of
// the seed's sequence as a float in [0, 1).
inline float sound_random_draw(std::uint32_t& seed)
{
    return static_cast<float>(own_random_next(seed)) * (1.0f / 32768.0f);
}
