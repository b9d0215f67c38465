#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/world.h"

// Appends an event of the current step; dropped without report when 128 are held.
void world_push_event(World& world, std::uint8_t kind, std::int32_t slot, std::int32_t value,
                      const fixed::Vec3& position, std::int32_t effect, const fixed::Vec3& direction,
                      std::int32_t aux_a, std::int32_t aux_b);
