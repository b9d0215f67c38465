#pragma once

#include <cstdint>

#include "world/data/battle_tune_curve.h"

// A "body" row as the fighter set-up reads it.
struct BattleBodyRow {
    std::int32_t body_class = 0;
    BattleTuneCurve weight;
};
