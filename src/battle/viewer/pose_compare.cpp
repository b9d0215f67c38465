#include "battle/viewer/pose_compare.h"

#include <cstdio>

#include "battle/scene/scenery.h"

// The scenery carries no fighter rig tables yet, so fighter record 0 has no rig to pose
// and the comparison ends where it does for a build without one.
void pose_compare_run(const Scenery& scenery, const BattleData& data, std::int32_t build)
{
    (void)scenery;
    (void)data;
    std::printf("pose-compare: no rig for build %d\n", build);
}
