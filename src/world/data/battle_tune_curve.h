#pragma once

#include <cstdint>

// How a part's stat grows or shrinks with its tune level (-99..99), in 16.16.
struct BattleTuneCurve {
    std::int32_t base = 0;      // value at tune 0
    std::int32_t at_mid = 0;    // added at tune level mid
    std::int32_t at_max = 0;    // added at tune level 99
    std::int32_t mid = 0;       // knee; 0 or 99 is one straight segment
    std::int32_t negative = -1; // multiplier of the added amount below tune 0
};

// The stat at a tune level in 16.16, never negative.
std::int32_t tune_curve_eval(const BattleTuneCurve& curve, std::int32_t tune);
// The stat at a tune level in whole units, 0..100,000,000.
std::int32_t tune_curve_units(const BattleTuneCurve& curve, std::int32_t tune);
