#pragma once

#include "world/stage/stage_craft.h"

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/stage/stage_state.h"

// A fighter's body sphere against the supply craft and the crates: the centre is pushed
// out in place, touched crates are reported in kinds (-1 none) and positions.
std::int32_t craft_contact(StageState& stage, fixed::Vec3& centre, std::int32_t reference_height,
                           std::int32_t radius, bool may_pick_up, std::int32_t (&kinds)[3],
                           std::int32_t (&positions)[3][3]);
// A shot brought the craft down; true when it was flying.
