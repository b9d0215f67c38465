/*
 * Adds an option's values to the shared part head as plain numbers, with no curves to evaluate.
 */
#pragma once

#include <cstdint>

#include "tables/part_row_head.h"

struct OptionRow : PartRowHead {
    int32_t style = kDefaultPartStyle;
    int32_t durability = 0;
    float weight = 0.0f;
    // 0..255.
    int32_t sockets = 0;
    // 0..255.
    int32_t laser_reduction = 0;
    int32_t camo_frames = 0;
    int32_t camo_recharge = 0;
    int32_t price = 0;
};
