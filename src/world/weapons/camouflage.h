#pragma once

#include <cstdint>

#include "world/weapons/fighter_camo.h"

// Sets the camouflage up for a fight from the build's options: frames and recharge sums.
void camo_init(FighterCamo& camo, std::int32_t frames, std::int16_t recharge);
