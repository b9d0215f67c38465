#include "world/stage/prop_collision.h"

std::int32_t stage_props_touch(const StageState&, CollisionBody&)
{
    return 0;
}

bool stage_props_segment_hit(const StageState&, const fixed::Vec3&, const fixed::Vec3&)
{
    return false;
}

std::int32_t collision_mesh_segment_hit(const StageProp&, const fixed::Vec3&, const fixed::Vec3&, bool,
                                        MeshHit&)
{
    return 0;
}
