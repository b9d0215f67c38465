/*
 * Holds one tournament's settings; a default row spans levels 0 to 99 with every pool at -1.
 */
#pragma once

#include <cstdint>

struct TournamentRow {
    int32_t rule = 0;
    int32_t night = 0;
    int32_t level_min = 0;
    int32_t level_max = 99;
    int32_t regular_quota = 0;
    int32_t max_opponents = 0;
    int32_t fixed_opponent = -1;
    int32_t reserve_pool = -1;
    int32_t pools[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
