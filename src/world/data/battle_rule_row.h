#pragma once

#include <cstdint>

// A tournament's entry rules: the fee, and what the rumble draws test of a machine.
struct BattleRuleRow {
    std::int32_t entry_fee = 0;
    float weight_min = -1.0f; // -1.0 no bound
    float weight_max = -1.0f;
    std::int32_t body_class = 7;                   // 7 any
    std::int32_t leg_classes[4] = {8, -1, -1, -1}; // 8 or negative: any
    std::int32_t extra = -1;                       // 1: no optical camouflage
};
