#pragma once

#include <cstdint>

#include "world/data/battle_tune_curve.h"

// A "leg" row as the fighter set-up reads it.
struct BattleLegRow {
    std::int32_t geometry = 0;
    BattleTuneCurve speed;
    BattleTuneCurve jump;
    BattleTuneCurve turn_deg;
    BattleTuneCurve weight;
    BattleTuneCurve capacity;
    BattleTuneCurve landing;
    BattleTuneCurve knockback_resist;
    BattleTuneCurve dodge_ground;
    BattleTuneCurve dodge_air;
    std::int32_t slide_decay = 0;
};
