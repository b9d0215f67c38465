/*
 * Adds to the shared part head a chip's two lock kinds and range curves, its two chance curves,
 * its weight and its price.
 */
#pragma once

#include <cstdint>

#include "tables/part_row_head.h"
#include "tables/tune_curve.h"

struct ChipRow : PartRowHead {
    int32_t style = kDefaultPartStyle;
    // The identity whose sprite the chip shows.
    int32_t family = 0;
    int32_t lock_kind_a = 0;
    int32_t lock_kind_b = 0;
    TuneCurve weight{0};
    TuneCurve lock_range_a{2};
    TuneCurve lock_range_b{2};
    TuneCurve crit_chance{0};
    TuneCurve shield_chance{0};
    TuneCurve price{1};
};
