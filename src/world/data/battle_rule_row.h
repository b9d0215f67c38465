#pragma once

#include <cstdint>

// A tournament's entry rule as the rumble draws test it.
struct BattleRuleRow {
    float weight_min = -1.0f; // -1.0 no bound
    float weight_max = -1.0f;
    std::int32_t body_class = 7;                   // 7 any
    std::int32_t leg_classes[4] = {8, -1, -1, -1}; // 8 or negative: any
    std::int32_t extra = -1;                       // 1: no optical camouflage
};
