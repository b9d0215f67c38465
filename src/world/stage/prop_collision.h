#pragma once

#include <cstdint>

#include "world/collision/collision_body.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/mesh_hit.h"
#include "world/stage/stage_state.h"

// A body sphere pushed out of the stage props; the contact flags.
std::int32_t stage_props_touch(const StageState& stage, CollisionBody& body);
// Whether a segment crosses a stage prop.
bool stage_props_segment_hit(const StageState& stage, const fixed::Vec3& start, const fixed::Vec3& end);
// A segment against one prop's mesh; the low byte of the result is the hit flag.
std::int32_t collision_mesh_segment_hit(const StageProp& prop, const fixed::Vec3& start,
                                        const fixed::Vec3& end, bool two_sided, MeshHit& hit);
