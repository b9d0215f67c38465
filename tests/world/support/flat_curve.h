#pragma once

#include <cstdint>

#include "world/data/battle_tune_curve.h"

// A tune curve that holds one value at every level.
inline BattleTuneCurve flat(std::int32_t value)
{
    return BattleTuneCurve{value, 0, 0, 0, -1};
}
