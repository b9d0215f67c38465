#pragma once

#include <cstdint>

#include "world/data/battle_tune_curve.h"

// A "chip" row: lock-on, critical hits, shield and break resistance.
struct BattleChipRow {
    std::int32_t lock_kind_a = 0;
    BattleTuneCurve lock_range_a;
    std::int32_t lock_rate = 0;
    std::int32_t lock_kind_b = 0;
    BattleTuneCurve lock_range_b;
    std::int32_t lock_time = 0;
    BattleTuneCurve lock_hit;
    BattleTuneCurve crit_chance;
    BattleTuneCurve shield_chance;
    BattleTuneCurve break_resist;
};
