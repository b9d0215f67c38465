#pragma once

#include <cstdint>

#include "tables/part_row_head.h"
#include "tables/tune_curve.h"

struct WeaponRow : PartRowHead {
    // Body class of the part's maker.
    int32_t maker = 0;
    // Selects the weapon's assets, -1 none.
    int32_t geometry = -1;
    TuneCurve weight{0};
    TuneCurve shots{2};
    TuneCurve damage{2};
    TuneCurve resource{2};
    TuneCurve recharge_frames{2};
    TuneCurve price{1};
    // Lower limits of the matching curves.
    int32_t shots_min = 0;
    int32_t damage_min = 0;
    int32_t resource_min = 0;
};
