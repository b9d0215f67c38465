#pragma once

#include "battle/scene/fighter_draw_record.h"

struct World;

// The warp block of slot's draw record from the World: state, timer, the point the
// sweep passes (the fighter's position raised by the state's height offset), band
// width and strength.
void fighter_warp_fill(const World& world, int slot, FighterDrawRecord& record);

// Whether a fighter's draw record is in an entry or exit warp: warp state 1 to 8.
bool fighter_in_warp(const FighterDrawRecord& record);

// The strength of the frame's warp: 0.25, replaced in turn by the strength of every
// present record among the first count whose value lies in 0..1 (the last one wins).
float warp_strength(const FighterDrawRecord* records, int count);
