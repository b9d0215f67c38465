#pragma once

#include <cstdint>

#include "model/vec3f.h"

// The area zone 0..4 of a stage selector that a position lies in: what the stage draw shows
// there and how it sounds. Districts other than 1 and 2 have zone 0 only.
std::int32_t stage_zone_of_position(std::int32_t selector, const Vec3f& position);
