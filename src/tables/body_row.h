/*
 * Adds to the shared part head what a body has: its class and four curves.
 */
#pragma once

#include <cstdint>

#include "tables/part_row_head.h"
#include "tables/tune_curve.h"

struct BodyRow : PartRowHead {
    // Indexes the class minimum durabilities.
    int32_t body_class = 0;
    TuneCurve durability{1};
    TuneCurve weight{0};
    TuneCurve sockets{2};
    TuneCurve price{1};
};
