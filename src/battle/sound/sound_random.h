#pragma once

#include <cstdint>

// The fight sounds' own random numbers, never the simulation's table: the next value of
// the seed's sequence as a float in [0, 1).
inline float sound_random_draw(std::uint32_t& seed)
{
    seed = seed * 214013u + 2531011u;
    return static_cast<float>((seed >> 16) & 0x7FFFu) * (1.0f / 32768.0f);
}
