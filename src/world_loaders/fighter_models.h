#pragma once

// The conversion of the fighter table and the parts' motion sets into the fixed-point
// records the simulation's pose reads: the shared skeleton node list and one
// FighterModel per build.

#include <cstdint>
#include <vector>

#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "world/data/fighter_model.h"
#include "world/data/skeleton_node.h"

// A motion set with every float curve made a fixed-point curve.
FixedClipMap fixed_clip_map_from_motion_set(const MotionSet& set);

// The table's graph nodes appended to nodes: translations in 16.16, radians as angles,
// child node ids as indices into nodes (an unknown id or a weapon child is -1, which the
// walk treats as absent), the matrix slot as the pose slot (none: not stored).
void skeleton_nodes_from_table(const FighterTable& table, std::vector<SkeletonNode>& nodes);

// The motion sets of one build's parts; any may be none.
struct FighterMotionSets {
    const MotionSet* legs = nullptr;
    const MotionSet* arm_a = nullptr;
    const MotionSet* arm_b = nullptr;
    const MotionSet* channels = nullptr;
};

// The model of build number loadout_id; node_base is where skeleton_nodes_from_table put
// the table's first graph node. Classes and roots the table lacks read as none.
FighterModel fighter_model_from_table(const FighterTable& table, std::int32_t loadout_id,
                                      const FighterMotionSets& motions, std::int32_t node_base);
