#pragma once

#include <cstdint>

#include "tables/roster_curve.h"

// The plain data of one part a roster loadout can name.
struct RosterPartRow {
    // Body rows: the body class; leg and weapon rows: the geometry; chips, options: -1.
    int32_t kind = -1;
    RosterCurve weight;
    RosterCurve price;
    RosterCurve durability;
    RosterCurve capacity;
    // Option rows only.
    int32_t plain_weight = 0;
    int32_t plain_price = 0;
    int32_t camo_frames = 0;
};
