#pragma once

#include <cstdint>

// An "option" row; options have plain values and no tune.
struct BattleOptionRow {
    std::int32_t durability = 0;
    std::int32_t crit_chance = 0;  // 16.16
    std::int32_t break_resist = 0; // 16.16
    std::int32_t laser_reduction = 0;
    std::int32_t camo_frames = 0;
    std::int32_t camo_recharge = 0;
};
