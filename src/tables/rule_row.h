/*
 * Plain data whose member initialisers give a fresh row a zero entry fee.
 */
#pragma once

#include <cstdint>

// A tournament's entry rules.
struct RuleRow {
    int32_t entry_fee = 0;
    float weight_min = -1.0f;
    float weight_max = -1.0f;
    int32_t body_class = 7;
    int32_t leg_classes[4] = {8, -1, -1, -1};
    int32_t extra = -1;
};
