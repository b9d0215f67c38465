#pragma once

#include "battle/scene/draw_snapshot.h"

// Whether a fighter's draw record is in an entry or exit warp: warp state 1 to 8.
bool fighter_in_warp(const FighterDraw& record);

// The strength of the frame's warp: 0.25, replaced in turn by the strength of every
// present record among the first count whose value lies in 0..1 (the last one wins).
float warp_strength(const FighterDraw* records, int count);
