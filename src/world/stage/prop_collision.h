#pragma once

#include <cstdint>

#include "world/collision/battle_collision_grid.h"
#include "world/collision/collision_body.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/mesh_hit.h"
#include "world/stage/prop_segment_walk.h"
#include "world/stage/stage_state.h"

// Neither unhittable nor an open door.
bool stage_prop_collidable(const StageProp& prop);
// A body sphere pushed out of the props near it; touching a gate door opens it. The
// contact flags (0x20000 added for any prop touched).
std::int32_t stage_props_touch(StageState& stage, const BattleCollisionGrid& grid, CollisionBody& body);
// Segment start-end against one prop's twelve faces; the nearest face in out. The low
// byte of the result is non-zero on a hit.
std::int32_t collision_mesh_segment_hit(const StageProp& prop, const fixed::Vec3& start,
                                        const fixed::Vec3& end, bool two_sided, MeshHit& out);
// The same with the segment's walk (prop_segment_walk of start-end) worked once by a
// caller that tests one segment against many props.
std::int32_t collision_mesh_segment_hit(const StageProp& prop, const fixed::Vec3& start,
                                        const fixed::Vec3& end, const PropSegmentWalk& walk, bool two_sided,
                                        MeshHit& out);
// Whether a segment crosses any collidable prop (one-sided faces).
std::int32_t stage_props_segment_hit(const StageState& stage, const fixed::Vec3& start,
                                     const fixed::Vec3& end);
