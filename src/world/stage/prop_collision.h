#pragma once

#include <cstdint>

#include "world/collision/collision_body.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/stage_state.h"

// A body sphere pushed out of the stage props; the contact flags.
std::int32_t stage_props_touch(const StageState& stage, CollisionBody& body);
// Whether a segment crosses a stage prop.
bool stage_props_segment_hit(const StageState& stage, const fixed::Vec3& start, const fixed::Vec3& end);
