#pragma once

#include <cstdint>

// The presentation's own random sequence (sounds, barks, effects), never the simulation's
// table: the state's next step (214013, 2531011, modulo 2^32) and its draw, 0 to 32767.
inline std::int32_t own_random_next(std::uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
}
