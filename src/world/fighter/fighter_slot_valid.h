#pragma once

#include <cstdint>

#include "world/world.h"

// A slot number that names one of the world's fighters.
inline bool fighter_slot_valid(std::int32_t slot)
{
    return slot >= 0 && slot < World::kFighters;
}
