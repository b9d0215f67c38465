#pragma once

#include <cstdint>

// Where a defeated opponent came from, as the battle keeps it in the slot entry.
struct DefeatRecord {
    // 0 an alternate of the pool, 1 the pool's primary, 2 the tournament's fixed opponent.
    int32_t kind = 0;
    int32_t pool = 0;
    int32_t alternate = 0;
    int32_t tournament = 0;
};
