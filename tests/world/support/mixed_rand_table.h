#pragma once

#include <cstdint>

#include "world/fixed/rand_table.h"

// Values spread over 0..32767 like the game's own table, from a fixed linear
// congruential sequence, so a fight on it is the same on every run.
inline RandTable mixed_rand_table()
{
    RandTable t;
    std::uint32_t x = 12345;
    for (std::int32_t& v : t.values) {
        x = x * 1103515245u + 12345u;
        v = static_cast<std::int32_t>((x >> 16) & 0x7FFF);
    }
    return t;
}
