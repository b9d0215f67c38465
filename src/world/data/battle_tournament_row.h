#pragma once

#include <cstdint>

// One tournament as the battle roster reads it: its rule row, its night flag, the levels
// and counts of its entrants, and the opponent pools it draws from (-1 none).
struct BattleTournamentRow {
    std::int32_t rule = 0;
    std::int32_t night = 0;
    std::int32_t level_min = 0;
    std::int32_t level_max = 99;
    std::int32_t regular_quota = 0;
    std::int32_t max_opponents = 0;
    std::int32_t fixed_opponent = -1;
    std::int32_t reserve_pool = -1;
    std::int32_t pools[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
