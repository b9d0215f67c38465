#pragma once

#include <cstdint>

#include "tables/part_row_head.h"
#include "tables/tune_curve.h"

struct LegRow : PartRowHead {
    // Body class of the part's maker.
    int32_t maker = 0;
    // Leg class.
    int32_t geometry = 0;
    TuneCurve durability{1};
    TuneCurve speed{0};
    TuneCurve jump{0};
    TuneCurve weight{0};
    TuneCurve capacity{0};
    TuneCurve price{1};
};
