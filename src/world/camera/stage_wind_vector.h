#pragma once

#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_point.h"

struct StageState;

// The stage's wind or shake vector for a fighter, 16.16: the stage shake as that
// fighter's camera feels it; (0, 0, 0) when none applies. Reads only.
fixed::Vec3 stage_wind_vector(const FighterSlot& fighter, const StageState& stage);
